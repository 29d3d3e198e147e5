/*
 * Hands folders and child processes to an unprivileged user when the tests run as root; otherwise
 * both keep their owner.
 */
#include "tests/system/ordinary_user.h"

#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace dashboard {
namespace {

constexpr int nobody = 65534;

} // namespace

void give_to_ordinary_user(const QString& folder) {
    if (geteuid() == 0 && QProcess::execute("chown", {"-R", QString::number(nobody), folder}) != 0)
        throw std::runtime_error("cannot give away " + folder.toStdString());
}

void run_as_ordinary_user(QProcess& process) {
    process.setChildProcessModifier([] {
        // Groups and gid go first, since after setuid the process may no longer change them.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(127);
        prctl(PR_SET_PDEATHSIG, SIGQUIT);
    });
}

} // namespace dashboard
