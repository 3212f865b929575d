// The process's environment and user for the length of a scope.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <sys/types.h>
#include <unistd.h>

namespace nolk::test {

// Sets (or, given nullptr, removes) an environment variable for the scope, putting back what it
// was.
struct TEnvironment {
    TEnvironment(const char* name, const QString& value) : TEnvironment(name) {
        qputenv(name, value.toUtf8());
    }
    TEnvironment(const char* name, std::nullptr_t) : TEnvironment(name) { qunsetenv(name); }
    ~TEnvironment() {
        if (Had)
            qputenv(Name, Old);
        else
            qunsetenv(Name);
    }
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;
    const char* Name;
    QByteArray Old;
    bool Had;

private:
    explicit TEnvironment(const char* name)
        : Name(name), Old(qgetenv(name)), Had(qEnvironmentVariableIsSet(name)) {}
};

// Runs as another user so permissions hold (the tests may run as root); back to root after.
struct TAsNobody {
    static constexpr uid_t kNobody = 65534;
    TAsNobody() { Active = ::geteuid() == 0 && ::seteuid(kNobody) == 0; }
    ~TAsNobody() {
        if (Active)
            (void)::seteuid(0);
    }
    TAsNobody(const TAsNobody&) = delete;
    TAsNobody& operator=(const TAsNobody&) = delete;
    bool Active = false;
};

} // namespace nolk::test
