#include "BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "DescriptorFile.h"

namespace {

// What a path names that is not a regular file, for the refusal.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "something else";
}

// Closes the descriptor whatever way the read ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

  private:
    int fd;
};

}  // namespace

BoundedFile::BoundedFile(std::string filePath, std::size_t byteLimit)
    : path(std::move(filePath)), limit(byteLimit), missing(false) {}

int BoundedFile::read(std::string* bytes) {
    problem.clear();
    missing = false;
    // Without blocking: a FIFO with no writer, or a terminal, opens at once
    // and is then refused for what it is.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        missing = errno == ENOENT;
        return refuse(std::string("cannot be read: ") + std::strerror(errno));
    }
    struct stat info {};
    if (fstat(file.get(), &info) != 0) {
        return refuse(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse(std::string("is ") + kindOf(info.st_mode) + ", not a regular file");
    }
    const std::string tooLarge = "is larger than the limit of " + std::to_string(limit) + " bytes";
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        return refuse(tooLarge);
    }
    // The size is only a hint (a file may grow meanwhile, and some report
    // none): the reading itself stops past the limit.
    std::string read;
    const int error = DescriptorFile(file.get()).read(&read, limit);
    if (error == EFBIG) {
        return refuse(tooLarge);
    }
    if (error != 0) {
        return refuse(std::string("cannot be read: ") + std::strerror(error));
    }
    *bytes = std::move(read);
    return 0;
}

int BoundedFile::refuse(std::string why) {
    problem = std::move(why);
    return -1;
}

const std::string& BoundedFile::getProblem() const { return problem; }

bool BoundedFile::wasMissing() const { return missing; }
