#pragma once
// A burst of messages leaves the heap at its peak: libmosquitto holds every
// publication until the broker acknowledges it, and thousands wait at once.
// Once they are acknowledged the memory is free but stays with the process,
// spread in holes between the few blocks still in use. IdleRelease hands it
// back to the system once the served shell is idle after such a burst: not
// during the burst, not on every idle turn, and not after a few messages.
#include <cstdint>
#include <functional>
#include <utility>

namespace hc::shell {

class IdleRelease {
public:
    // Traffic counts the messages published and acknowledged; a release
    // follows `burst` of them, at the first idle turn of the loop.
    IdleRelease(std::uint64_t burst, std::function<void()> release) : burst_(burst), release_(std::move(release)) {}

    // One turn of the loop: the traffic so far, and whether the loop found
    // nothing to do in a wait of its own.
    void Turn(std::uint64_t traffic, bool idle)
    {
        if (!idle || traffic - released_ < burst_)
            return;
        released_ = traffic;
        release_();
    }

private:
    std::uint64_t burst_;
    std::function<void()> release_;
    std::uint64_t released_ = 0;
};

// Free heap memory returned to the system where the allocator can do it
// (glibc's malloc_trim); elsewhere nothing.
void ReturnFreeMemory();

} // namespace hc::shell
