#pragma once

#include <sys/resource.h>

#include <csignal>

namespace vek::testing {

// Files this process writes may grow to `bytes` only, for the life of this
// object (or until lift()): a medium that fills up during a write. The signal
// a write past the limit raises is ignored, so the write fails instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        if (::getrlimit(RLIMIT_FSIZE, &old_) == 0) {
            rlimit small = old_;
            small.rlim_cur = bytes;
            ok_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
        }
    }
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool ok() const { return ok_; }
    // Files may grow as before again.
    void lift()
    {
        if (ok_) {
            ::setrlimit(RLIMIT_FSIZE, &old_);
            ok_ = false;
        }
        if (oldHandler_ != SIG_ERR) {
            std::signal(SIGXFSZ, oldHandler_);
            oldHandler_ = SIG_ERR;
        }
    }

private:
    void (*oldHandler_)(int);
    rlimit old_{};
    bool ok_ = false;
};

} // namespace vek::testing
