// The web host behind the host bridge.
//
// The photo's album copy is offered to the person: through the platform's
// share sheet where there is one that takes files (a phone then saves it to
// its gallery), otherwise as a download named "<prefix>-YYYYMMDD-HHMMSS.png".
// The method answers through the bridge whether the photo was saved (shared
// or downloaded), once the person is done with the sheet. A photo of the
// game's own album ("shareAlbumPhoto", by its path) is offered the same way.
// "describeAlbum" asks the browser to keep the saved files for good
// (persistent storage) and answers how much it keeps. Advertising does not
// exist on the web: those methods only log; "showMore" runs the game's own
// answer to it (the grown-ups' corner), as there is no app catalogue.
#pragma once

#include <functional>
#include <string>

namespace stage::web {

struct HostConfig {
    std::string classPath;    // the host class the game calls
    std::string photoFile;    // the photo's name in the writable folder
    std::string albumPrefix;  // start of the offered file's name
    std::function<void()> showMore;  // empty: it only logs
};

void installWebHost(const HostConfig& config);
// From the page: how the oldest offer of a photo went.
void photoOffered(bool saved, const std::string& how);
// From the page: what the browser keeps, for a waiting "describeAlbum".
void storageDescribed(const std::string& text);
// Saves the writable folder to the browser's store now (after the album changed).
void persistFiles();

}  // namespace stage::web
