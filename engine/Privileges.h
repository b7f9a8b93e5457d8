#pragma once

// Gives up for good the group a set-group-id program runs with beyond the
// user's own: the real, effective and saved group ids all become the real
// one, so that no later step (and no code that goes wrong) can take the
// group back. 0, or the errno when the ids could not all be set.
int dropExtraGroup();
// Whether the program runs with another effective user than the real one (it
// was installed set-user-id, which it never should be).
bool runsAsAnotherUser();
