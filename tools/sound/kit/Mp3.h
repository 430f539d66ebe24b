// MP3 encoding through LAME: mono, constant bit rate, from 44.1 kHz samples
// to `rate` (LAME resamples), with the encoder's gapless tag so that
// decoders can trim the padding (a loop then joins without a gap). The tag
// takes a frame of its own, which under 56 kbps is too small to hold it.
#pragma once

#include <string>

#include "Synth.h"

namespace snd {

bool writeMp3(const std::string& path, const Buffer& pcm, int kbps, std::string& error, int rate = kRate);

}  // namespace snd
