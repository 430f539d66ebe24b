// The guide's spoken lines: what to do at the start of each level that had
// no line of its own, each later step as it begins, the nudge towards the
// next arrow, and the finale's well done. Short words a four-year-old follows.
#include "../kit/SoundSet.h"

using namespace snd;

SCENE_SOUNDS(Guide) {
  // Position 2, preparing the clay (Level3).
  set.speech("Level3Audio.mp3", "Crush the soil on the sieve!", 67);
  set.speech("Level3Audio_2.mp3", "Now pour the water!", 69);
  set.speech("Level3Audio_3.mp3", "Cut the clay!", 71);
  // Position 3, the wheel (Level2).
  set.speech("Level2Audio.mp3", "Pick a pot shape!", 67);
  set.speech("Level2Audio_2.mp3", "Put the clay on the wheel!", 69);
  set.speech("Level2Audio_3.mp3", "Now wet the clay!", 71);
  // Position 4, the kiln.
  set.speech("Level4Audio.mp3", "Put the coal in the oven!", 67);
  set.speech("Level4Audio_2.mp3", "Light the coal with the stones!", 69);
  set.speech("Level4Audio_3.mp3", "Put your pot in the fire!", 71);
  set.speech("Level4Audio_4.mp3", "Pump air on the fire!", 72);
  set.speech("Level4Audio_5.mp3", "Tap the pot to take it out!", 74);
  // Position 5, decorating.
  set.speech("Level5Audio.mp3", "Let's paint your pot! Tap a button.", 67);
  // Position 7, the shop (Level9).
  set.speech("Level9Audio.mp3", "Pick a pot to buy!", 67);
  set.speech("Level9Audio_2.mp3", "Put the pot in the box!", 69);
  // Position 9, the statue (Level8).
  set.speech("Level8Audio.mp3", "Pick a statue to make!", 67);
  set.speech("Level8Audio_2.mp3", "Wet the clay with your hand!", 69);
  set.speech("Level8Audio_3.mp3", "Now use the tools, one by one!", 71);
  // Every completed level.
  set.speech("tapthearrow.mp3", "Tap the arrow!", 74);
  set.speech("FinaleScreenAudio.mp3", "Well done! You made it all by yourself!", 76);
}
