// The house display level's praise for a photo of the pot in its room: four
// short cheerful words, one of which is picked at random after each photo.
#include "../kit/SoundSet.h"

using namespace snd;

SCENE_SOUNDS(Level7) {
  set.speech("excellent.mp3", "Excellent!", 72);
  set.speech("great.mp3", "Great!", 74);
  set.speech("fantastic.mp3", "Fantastic!", 76);
  set.speech("awesome.mp3", "Awesome!", 79);
}
