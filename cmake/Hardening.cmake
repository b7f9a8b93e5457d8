# The usual hardening of a distribution's programs, for the optimised builds
# (the fortified functions need the optimiser; the sanitizer and fuzz builds
# check memory their own way): checked buffer functions, stack protection, a
# position-independent program, and relocations resolved at start and then
# made read-only.
if(TARNWICK_SANITIZE OR TARNWICK_FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
endif()
# Undefined first: a packager's flags may set another level already.
add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
add_link_options(-Wl,-z,relro -Wl,-z,now)
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
