// Runs part of a test with the rights of a plain user, so that permission refusals can be
// tested when the tests themselves run as the superuser (who may write any file).
#pragma once
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

class PlainUser {
 public:
  PlainUser() {
    if (::geteuid() != 0) {
      uid_ = ::geteuid();
      gid_ = ::getegid();
      available_ = true;
    } else if (const passwd* pw = ::getpwnam("nobody")) {
      uid_ = pw->pw_uid;
      gid_ = pw->pw_gid;
      available_ = true;
    }
  }
  // False when the superuser has no unprivileged account to become.
  bool Available() const { return available_; }
  // Hands a fixture file or folder to the plain user.
  void Own(const std::filesystem::path& p) const {
    if (::geteuid() == 0) {
      [[maybe_unused]] int r = ::chown(p.c_str(), uid_, gid_);
    }
  }
  // Runs fn as the plain user (in a child process when we are the superuser) and returns its
  // result, 0 to 125; -1 when it could not be run.
  int Run(const std::function<int()>& fn) const {
    if (::geteuid() != 0) return fn();
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0) ::_exit(126);
      ::_exit(fn());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 125) return -1;
    return WEXITSTATUS(status);
  }

 private:
  bool available_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};
