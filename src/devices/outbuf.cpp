// The output line buffer (qqsbuf) and the raw writes to the output stream.
#include "devices/outbuf.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/records.h"
#include "devices/devtable.h"

namespace {

constexpr int kRecLen = kOutbufLine;
// 80 data characters, room for a newline and a terminator.
char *outbuf = nullptr;
// Characters a fresh line begins with (the Tektronix resume prefix), so that
// a text longer than a line is split instead of breaking line after line.
int line_start = 0;

// Characters that start a resumed Tektronix line: the mode character and
// four address bytes, five on the LN03.
int tek_resume_len() { return qqdcap(kCapTek12) ? 6 : 5; }

// The line and its newline leave in one write.
void write_waiting(bool newline) {
  int n = g_ivray.outbuf_fill > 0 ? g_ivray.outbuf_fill : 0;
  if (newline) outbuf[n++] = '\n';
  qqwrit(outbuf, static_cast<size_t>(n));
  g_ivray.outbuf_fill = 0;
  line_start = 0;
}

void start_tek_line() {
  const int n = tek_resume_len();
  std::memcpy(outbuf, g_control.tek_state, static_cast<size_t>(n));
  g_ivray.outbuf_fill = n;
  line_start = n;
}

// The pieces that do not fit the waiting line: broken into lines, or
// records, by the rules of the device. Kept apart so that the common case
// of qqsbuf stays short.
__attribute__((noinline)) void split_pieces(const char *text, int n) {
  const bool cgm = qqdcap(kCapRecords);
  while (n > 0) {
    const int room = kRecLen - g_ivray.outbuf_fill;
    if (cgm) {
      // Fill the record, write it whole, go on with the rest.
      const int take = n < room ? n : room;
      std::memcpy(outbuf + g_ivray.outbuf_fill, text, static_cast<size_t>(take));
      g_ivray.outbuf_fill += take;
      text += take;
      n -= take;
      if (g_ivray.outbuf_fill == kRecLen) write_waiting(false);
      continue;
    }
    if (n > room && g_ivray.outbuf_fill > line_start) {
      if (qqdcap(kCapTekLines)) {
        qqbftk();
      } else {
        write_waiting(true);
      }
      continue;
    }
    // One call passes at most a record; longer texts go in record pieces.
    if (room == 0) {
      write_waiting(true);
      continue;
    }
    const int take = n < room ? n : room;
    std::memcpy(outbuf + g_ivray.outbuf_fill, text, static_cast<size_t>(take));
    g_ivray.outbuf_fill += take;
    text += take;
    n -= take;
  }
}

}  // namespace

bool qqbfal() {
  g_ivray.outbuf_reclen = kRecLen;
  g_ivray.outbuf_fill = 0;
  line_start = 0;
  if (!outbuf) outbuf = new (std::nothrow) char[kRecLen + 2];
  if (!outbuf) return false;
  std::memset(outbuf, 0, kRecLen + 2);
  return true;
}

void qqbfre() {
  delete[] outbuf;
  outbuf = nullptr;
  g_ivray.outbuf_fill = 0;
}

bool qqbfok() { return outbuf != nullptr; }

void qqwrit(const char *bytes, size_t n) {
  if (g_control.meta_file && n > 0) std::fwrite(bytes, 1, n, g_control.meta_file);
}

void qqsbuf(const char *text, int n) {
  if (!outbuf || !text || n <= 0) return;
  // Most pieces fit the waiting line (or record) whole; a full line waits
  // for the next piece, a full record leaves at once.
  const int fill = g_ivray.outbuf_fill;
  if (fill >= 0 && n <= kRecLen - fill) {
    std::memcpy(outbuf + fill, text, static_cast<size_t>(n));
    g_ivray.outbuf_fill = fill + n;
    if (fill + n == kRecLen && qqdcap(kCapRecords)) write_waiting(false);
    return;
  }
  split_pieces(text, n);
}

void qqbfput(const char *text, int n) {
  if (!outbuf || !text || n <= 0) return;
  int fill = g_ivray.outbuf_fill > 0 ? g_ivray.outbuf_fill : 0;
  if (const auto *first = static_cast<const char *>(std::memchr(text, '\n', static_cast<size_t>(n)))) {
    // The waiting line ends with the text up to the first newline: one
    // write where the line fits the buffer, as it does when its writer
    // broke the lines right.
    const int head = static_cast<int>(first - text) + 1;
    if (fill + head <= kRecLen + 1) {
      std::memcpy(outbuf + fill, text, static_cast<size_t>(head));
      qqwrit(outbuf, static_cast<size_t>(fill + head));
    } else {
      qqwrit(outbuf, static_cast<size_t>(fill));
      qqwrit(text, static_cast<size_t>(head));
    }
    text += head;
    n -= head;
    fill = 0;
    line_start = 0;
    // Every further finished line in one write.
    if (const auto *last = static_cast<const char *>(memrchr(text, '\n', static_cast<size_t>(n)))) {
      const int lines = static_cast<int>(last - text) + 1;
      qqwrit(text, static_cast<size_t>(lines));
      text += lines;
      n -= lines;
    }
  }
  // The rest waits; a writer that broke its lines right never passes more
  // than a line, and nothing is written past the buffer if one did.
  const int take = n < kRecLen - fill ? n : kRecLen - fill;
  if (take > 0) std::memcpy(outbuf + fill, text, static_cast<size_t>(take));
  g_ivray.outbuf_fill = fill + (take > 0 ? take : 0);
}

void qqbfnl() {
  if (!outbuf) return;
  write_waiting(true);
}

void qqbftk() {
  if (!outbuf) return;
  write_waiting(true);
  start_tek_line();
}

void qqbfend() {
  if (!outbuf || g_ivray.outbuf_fill <= 0) return;
  if (qqdcap(kCapRecords)) {
    std::memset(outbuf + g_ivray.outbuf_fill, ' ', static_cast<size_t>(kRecLen - g_ivray.outbuf_fill));
    g_ivray.outbuf_fill = kRecLen;
    write_waiting(false);
  } else {
    write_waiting(true);
  }
}
