// MP3 encoding through LAME: mono, 44.1 kHz, constant bit rate, with the
// encoder's gapless tag so that decoders can trim the padding (a loop then
// joins without a gap).
#pragma once

#include <string>

#include "Synth.h"

namespace snd {

bool writeMp3(const std::string& path, const Buffer& pcm, int kbps, std::string& error);

}  // namespace snd
