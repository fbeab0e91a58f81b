#include "shell/IdleRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hc::shell {

void ReturnFreeMemory()
{
#if defined(__GLIBC__)
    // Every free page, not only the top of the heap: what a burst freed lies
    // between blocks that live on, the console's log lines among them.
    ::malloc_trim(0);
#endif
}

} // namespace hc::shell
