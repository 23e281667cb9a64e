// Other people who use the same computer, as the program sees them.
#pragma once

#include "runtime/LoopbackOwner.h"

#include <unistd.h>

namespace mirvala::test {

/// Makes the program take itself for another person who logs in to this computer than the one who runs the servers of
/// the test, who is then either a person as well or an account of the system's own.
class AnotherUser {
public:
    enum Servers { RUN_BY_A_PERSON, RUN_BY_THE_SYSTEM };

    explicit AnotherUser(Servers servers)
    {
        const uid_t self = geteuid() + 1;
        pretendToRunAs(self);
        pretendFirstLoginUser(servers == RUN_BY_THE_SYSTEM ? self : 0);
    }
    ~AnotherUser()
    {
        pretendToRunAs(std::nullopt);
        pretendFirstLoginUser(std::nullopt);
    }
};

} // namespace mirvala::test
