// Spoken lines through festival's text2wave (preferred) or espeak-ng, when
// one of them is installed at build time.
#pragma once

#include <string>

#include "Synth.h"

namespace snd {

// The speech program (text2wave or espeak-ng, told apart by name); empty:
// no speech, the callers play a jingle instead.
void setSpeechProgram(const std::string& path);
bool speechAvailable();

// A friendly, clear voice saying `text`, at 44.1 kHz; empty if it could not be made.
// `scratch` is a file name the voice may be written to for a moment.
Buffer speak(const std::string& text, const std::string& scratch);

// A short rising chime of `notes` notes (the fallback for speech, and the
// little fanfare in front of a spoken line).
Buffer jingle(int notes, double baseNote);

}  // namespace snd
