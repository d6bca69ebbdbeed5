// The output line buffer (qqsbuf), the block of finished lines behind it
// and the writes to the output stream.
#include "devices/outbuf.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/records.h"
#include "devices/devtable.h"

namespace {

constexpr int kRecLen = kOutbufLine;
// Finished text goes to the stream once this much is collected: a few large
// writes instead of one per line. Each write costs the kernel a fixed
// amount besides the copy; at a megabyte that part is small for the files of
// large plots, and a small plot touches only the first pages of the block.
constexpr size_t kSendAt = size_t{1} << 20;
// The block: the finished text (less than kSendAt between calls), the
// waiting line with its newline, then a writer's room and scratch.
constexpr size_t kBlockSize = kSendAt + kRecLen + 2 + kOutbufRoom + kOutbufSlack;

char *block = nullptr;
// Finished characters at the start of the block, not yet handed on.
size_t done = 0;
// The waiting line, at block + done; null while there is no buffer.
char *outbuf = nullptr;
// Characters a fresh line begins with (the Tektronix resume prefix), so that
// a text longer than a line is split instead of breaking line after line.
int line_start = 0;
// Where a writer formats when there is no buffer; its text goes nowhere.
char scratch[kOutbufRoom + kOutbufSlack];
// The process that allocated the buffer. A child it forked holds a copy of
// the finished lines; they are the parent's to write.
pid_t owner = 0;

int waiting() { return g_ivray.outbuf_fill > 0 ? g_ivray.outbuf_fill : 0; }

// Standard output (the terminal devices) is written past its stdio buffer,
// after what the program printed there: stdio drops the bytes it holds when
// a signal interrupts its write, while this write goes on where it stopped.
void write_stdout(const char *bytes, size_t n) {
  std::fflush(stdout);
  const int fd = fileno(stdout);
  while (n > 0) {
    const ssize_t w = write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    bytes += w;
    n -= static_cast<size_t>(w);
  }
}

void write_stream(const char *bytes, size_t n) {
  if (!g_control.meta_file || n == 0) return;
  if (g_control.meta_file == stdout) {
    write_stdout(bytes, n);
  } else {
    std::fwrite(bytes, 1, n, g_control.meta_file);
  }
}

// The finished text to the stream; the waiting line moves to the front.
void send() {
  if (done == 0) return;
  write_stream(block, done);
  const int fill = waiting();
  if (fill > 0) std::memmove(block, outbuf, static_cast<size_t>(fill));
  done = 0;
  outbuf = block;
}

// After text was finished. A terminal on standard output gets its lines at
// once, in order with what the program prints there.
void finished() {
  if (done >= kSendAt || g_control.meta_file == stdout) send();
}

void send_pending() {
  if (outbuf) send();
}

// A program that ends without velfin still gets its finished lines, as it
// got them from the stream's own buffer; a child it forked that ends with
// exit does not write them a second time.
void send_at_exit() {
  if (getpid() == owner) send_pending();
}

// The tek_state bytes that start a resumed Tektronix line: the mode
// character and four address bytes, five on the LN03.
int tek_resume_len() { return qqdcap(kCapTek12) ? 6 : 5; }

// The line, with its newline for text, becomes finished text.
void write_waiting(bool newline) {
  int n = waiting();
  if (newline) outbuf[n++] = '\n';
  done += static_cast<size_t>(n);
  outbuf += n;
  g_ivray.outbuf_fill = 0;
  line_start = 0;
  finished();
}

void start_tek_line() {
  const int n = tek_resume_len();
  std::memcpy(outbuf, g_control.tek_state, static_cast<size_t>(n));
  g_ivray.outbuf_fill = n;
  line_start = n;
}

// As much of the text as room bytes hold joins the waiting line or record;
// text and n move past it.
void take_piece(const char *&text, int &n, int room) {
  const int take = n < room ? n : room;
  std::memcpy(outbuf + g_ivray.outbuf_fill, text, static_cast<size_t>(take));
  g_ivray.outbuf_fill += take;
  text += take;
  n -= take;
}

// The pieces that do not fit the waiting line: broken into lines, or
// records, by the rules of the device. Kept apart so that the common case
// of qqsbuf stays short.
__attribute__((noinline)) void split_pieces(const char *text, int n) {
  const bool cgm = qqdcap(kCapRecords);
  while (n > 0) {
    const int room = kRecLen - g_ivray.outbuf_fill;
    if (cgm) {
      // Fill the record, finish it, go on with the rest.
      take_piece(text, n, room);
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
    take_piece(text, n, room);
  }
}

}  // namespace

bool qqbfal() {
  g_ivray.outbuf_reclen = kRecLen;
  g_ivray.outbuf_fill = 0;
  line_start = 0;
  if (!block) block = new (std::nothrow) char[kBlockSize];
  if (!block) return false;
  owner = getpid();
  static const bool at_exit = std::atexit(send_at_exit) == 0;
  (void)at_exit;
  done = 0;
  outbuf = block;
  std::memset(block, 0, kRecLen + 2);
  return true;
}

void qqbfre() {
  send_pending();
  delete[] block;
  block = nullptr;
  outbuf = nullptr;
  done = 0;
  g_ivray.outbuf_fill = 0;
}

bool qqbfok() { return outbuf != nullptr; }

void qqbfsend() { send_pending(); }

void qqwrit(const char *bytes, size_t n) {
  if (n == 0) return;
  if (!outbuf) {
    write_stream(bytes, n);
    return;
  }
  if (n > static_cast<size_t>(kOutbufRoom)) {
    send();
    write_stream(bytes, n);
    return;
  }
  // Before the waiting line, which moves on.
  std::memmove(outbuf + n, outbuf, static_cast<size_t>(waiting()));
  std::memcpy(outbuf, bytes, n);
  done += n;
  outbuf += n;
  finished();
}

void qqsbuf(const char *text, int n) {
  if (!outbuf || !text || n <= 0) return;
  // Most pieces fit the waiting line (or record) whole; a full line waits
  // for the next piece, a full record is finished at once.
  const int fill = g_ivray.outbuf_fill;
  if (fill >= 0 && n <= kRecLen - fill) {
    std::memcpy(outbuf + fill, text, static_cast<size_t>(n));
    g_ivray.outbuf_fill = fill + n;
    if (fill + n == kRecLen && qqdcap(kCapRecords)) write_waiting(false);
    return;
  }
  split_pieces(text, n);
}

char *qqbfroom(int n) {
  if (!outbuf) return scratch;
  const int fill = waiting();
  if (done + static_cast<size_t>(fill) + static_cast<size_t>(n) + kOutbufSlack > kBlockSize) send();
  return outbuf + waiting();
}

void qqbflines(const char *end, int line) {
  if (!outbuf) return;
  const char *start = end - line;  // of the new waiting line
  if (start > outbuf) {
    done += static_cast<size_t>(start - outbuf);
    outbuf += start - outbuf;
    line_start = 0;
  }
  g_ivray.outbuf_fill = line < kRecLen ? line : kRecLen;
  finished();
}

void qqbfbytes(const char *end) {
  if (!outbuf) return;
  const auto total = static_cast<size_t>(end - outbuf);
  const size_t whole = total / kRecLen * kRecLen;
  done += whole;
  outbuf += whole;
  g_ivray.outbuf_fill = static_cast<int>(total - whole);
  finished();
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
