#include "gui/app/SessionBus.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace hcgui::startup {

bool SessionBusRuns()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0')
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0')
        return false;
    // libdbus's own test: a socket of this user's.
    struct stat bus {};
    const std::string path = std::string(runtime) + "/bus";
    return ::stat(path.c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode) && bus.st_uid == ::getuid();
}

void KeepToRunningSessionBus()
{
    if (SessionBusRuns())
        return;
    // A socket path that cannot exist (a file is no folder): connecting fails
    // at once with an error that libdbus reports to the caller, not a launch.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", 1);
}

} // namespace hcgui::startup
