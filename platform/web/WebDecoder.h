// The browser's image worker (lib/decode.js, lib/decode-worker.js): the
// images the engine decodes ahead, and the photos it writes, are made there
// by the engine's own code in a second module, off the page's main thread.
// Where the worker cannot start or fails, everything is made on the main
// thread as it is first needed, after one warning.
#pragma once

#include <cstdint>

namespace stage::web {

// Hands decodes ahead and photo encodes to the worker (started on the first
// call); false where there is none.
bool useImageWorker();
// Back to making everything here (what the worker still has is made here).
void stopUsingImageWorker();

// From the page: the worker's answers.
uint8_t* decodedRoom(int ticket, int width, int height);
void decoded(int ticket, bool ok);
uint8_t* encodedRoom(int id, int length);
// Room for the pixels the worker read back from that file (after encodedRoom).
uint8_t* encodedPixelsRoom(int id, int length);
void encoded(int id, bool ok);
void imageWorkerFailed(const char* why);

}  // namespace stage::web
