// The web host behind the host bridge.
//
// The photo's album copy is offered to the person: through the platform's
// share sheet where there is one that takes files (a phone then saves it to
// its gallery), otherwise as a download named "<prefix>-YYYYMMDD-HHMMSS.png".
// The method answers through the bridge whether the photo was saved (shared
// or downloaded), once the person is done with the sheet. Advertising and
// the app catalogue do not exist on the web: those methods only log.
#pragma once

#include <string>

namespace stage::web {

struct HostConfig {
    std::string classPath;    // the host class the game calls
    std::string photoFile;    // the photo's name in the writable folder
    std::string albumPrefix;  // start of the offered file's name
};

void installWebHost(const HostConfig& config);
// From the page: how the last offer of the photo went.
void photoOffered(bool saved, const std::string& how);

}  // namespace stage::web
