// Level 6, packing and the auction: the spoken intro.
#include "../kit/SoundSet.h"

using namespace snd;

SCENE_SOUNDS(Level6) { set.speech("Level6Audio.mp3", "Let's pack the pot, and sell it!", 69); }
