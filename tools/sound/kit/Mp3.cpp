/*
 * Encodes one mono buffer to MP3 entirely in memory, then saves it in a single write. The LAME
 * handle is set up, fed in slices, flushed and asked for its tag before it is closed, and the
 * finished bytes go to a temporary file that is renamed into place. Each failure returns false
 * with a reason in `error`.
 */
#include "Mp3.h"

#include <lame/lame.h>

#include <cstdio>
#include <vector>

namespace snd {

bool writeMp3(const std::string& path, const Buffer& pcm, int kbps, std::string& error, int rate) {
  lame_global_flags* gf = lame_init();
  if (!gf) {
    error = "lame_init failed";
    return false;
  }
  lame_set_in_samplerate(gf, kRate);
  lame_set_out_samplerate(gf, rate);
  lame_set_num_channels(gf, 1);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, kbps);
  lame_set_VBR(gf, vbr_off);
  lame_set_quality(gf, 2);
  lame_set_bWriteVbrTag(gf, 1);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    error = "lame_init_params failed";
    return false;
  }
  std::vector<unsigned char> out;
  // LAME's worst case for n samples is 1.25 * n + 7200 bytes, so 17440 bytes hold any slice of up
  // to 8192 samples, and the final flush too.
  std::vector<unsigned char> chunk(static_cast<size_t>(1.25 * 8192 + 7200));
  const size_t step = 8192;
  for (size_t i = 0; i < pcm.size(); i += step) {
    int n = static_cast<int>(std::min(step, pcm.size() - i));
    int k = lame_encode_buffer_ieee_float(gf, pcm.data() + i, nullptr, n, chunk.data(), static_cast<int>(chunk.size()));
    if (k < 0) {
      lame_close(gf);
      error = "lame encode failed";
      return false;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + k);
  }
  int k = lame_encode_flush(gf, chunk.data(), static_cast<int>(chunk.size()));
  if (k > 0) out.insert(out.end(), chunk.begin(), chunk.begin() + k);
  // the first frame was reserved for the tag that tells decoders the delay and padding
  std::vector<unsigned char> tag(4096);
  // The tag is complete only after the flush, and the handle must still be open to supply it.
  size_t tagLen = lame_get_lametag_frame(gf, tag.data(), tag.size());
  if (tagLen > 0 && tagLen <= out.size()) std::copy(tag.begin(), tag.begin() + tagLen, out.begin());
  lame_close(gf);

  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = "cannot write " + tmp;
    return false;
  }
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // Closing comes first in the expression so that it happens even after a short write; it can also
  // fail itself, when buffered bytes don't reach the disk.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace snd
