// An owned file descriptor, closed on every path out of the step that opened it.
#pragma once

#include <unistd.h>

namespace nolk {

class TFd {
public:
    explicit TFd(int fd = -1) : fFd(fd) {}
    ~TFd() {
        if (fFd >= 0)
            ::close(fFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fFd; }
    // Closes now, so that a delayed write error of the file system is seen.
    int Close() {
        const int result = ::close(fFd);
        fFd = -1;
        return result;
    }

private:
    int fFd;
};

} // namespace nolk
