// Photos of a scene for the photo album, shared by the scenes that have a
// camera (the decoration level, the house display level).
//
//   PhotoCapture photo(layer);                  // owned by the scene
//   auto shot = photo.take({panel, slider}, [](PhotoCapture::Shot& s) {
//       if (s.file == PhotoCapture::Shot::File::Written)
//           PhotoCapture::saveToAlbum(true);    // host copy, then the alert
//       else
//           PhotoCapture::showNotSaved();
//   });
//
// take() draws the layer at full height into a fresh 1024 x 768 picture with
// the given controls left out (they stay on screen), and has the engine write
// it atomically as "Morvatti.png" in the writable folder (a later load of the
// photo by its path reads this photo): the old photo or the new one, never a
// broken file. On a later frame the callback hears whether the file was
// written; the picture itself stays in the Shot, for whatever must not depend
// on the file. A written photo is also kept in the album (Album.h) before the
// callback runs.
//
// saveToAlbum() asks the host to copy the photo file into the album
// ("SaveImageAndroidJNI" "(Z)V") and shows the alert only once the host has
// answered: "Image Save Successfully!!" when the photo is in the album, the
// plain "not saved" alert when the host is missing, gives no answer, or says
// the copy failed. The photo file is kept either way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/RenderTarget.h"

class PhotoCapture {
public:
    static constexpr const char* kPhotoFile = "Morvatti.png";
    static constexpr int kWidth = 1024, kHeight = 768;
    static constexpr const char* kSavedTitle = "Image Save Successfully!!";
    static constexpr const char* kSavedMessage = "Photo Save";
    static constexpr const char* kNotSavedTitle = "Photo Not Saved";
    static constexpr const char* kNotSavedMessage = "The photo could not be saved to the album.";

    // One photo: the picture as drawn, and what became of its file.
    struct Shot {
        enum class File { Writing, Written, Failed };
        File file = File::Writing;
        stage::Ref<stage::RenderTarget> picture;  // null when none could be made
        std::string path;                         // the photo file, once written
    };
    using Written = std::function<void(Shot&)>;

    // Photos of `layer`, which must outlive this object (a scene member).
    explicit PhotoCapture(stage::Node* layer) : layer_(layer) {}
    // Callbacks still to come are dropped with it.
    ~PhotoCapture() = default;
    PhotoCapture(const PhotoCapture&) = delete;
    PhotoCapture& operator=(const PhotoCapture&) = delete;

    // The caller keeps the returned Shot until its callback has run: a Shot
    // let go of drops its callback (a scene that is gone hears nothing).
    std::shared_ptr<Shot> take(const std::vector<stage::Node*>& hidden, Written onWritten);

    static void saveToAlbum(bool flag);
    static void showNotSaved();

    // A cut-out that could only be kept in memory (the disk full), by its
    // file's path, for the packing level to read. A photo empties the
    // texture cache; this keeps it until a later cut-out of that path is
    // kept or written instead.
    static void keepCutOut(const std::string& path, const stage::Ref<stage::Texture>& cutOut);
    static stage::Texture* keptCutOut(const std::string& path);
    static void forgetCutOut(const std::string& path);

private:
    stage::Node* layer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
