// Terminal mode: questions on standard output, answers read from standard
// input, one line each.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/files.h"
#include "core/fmtnum.h"
#include "core/util.h"
#include "widgets/wgstate.h"

namespace wg {

int qqdlin(char *buf, int max) {
  std::fflush(stdout);
  int n = 0;
  int c;
  bool any = false;
  // The whole line is consumed, so that the rest of a long answer does not
  // become the next one.
  while ((c = read_char(stdin)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (n < max) buf[n++] = static_cast<char>(c);
  }
  if (n > 0 && buf[n - 1] == '\r') --n;
  buf[n] = '\0';
  return any ? n : -1;
}

void qqdask(char *text, int max, int answer, const char *label) {
  if (label && text[0] == '\0') {
    std::printf(" %s> ", label);
  } else {
    if (label) std::printf(" %s\n", label);
    if (text[0] == '\0')
      std::printf("> ");
    else
      std::printf(" The default is     : %s\n Give text or Return: ", text);
  }
  char line[128];
  if (answer > 127) answer = 127;
  // At the end of input the default stays, as for an empty answer.
  if (qqdlin(line, answer) > 0) qqcopy(text, line, max);
  std::printf("\n");
}

int qqdyes(const char *question, int deflt) {
  char line[kAnswerLen + 1];
  for (;;) {
    std::printf("\n%s (Y/N): ", question);
    const int n = qqdlin(line, kAnswerLen);
    if (n < 0) {
      std::printf("\n");
      return deflt;
    }
    const char c = line[0];
    if (c == 'Y' || c == 'y' || c == 'N' || c == 'n') {
      std::printf("\n");
      return c == 'Y' || c == 'y' ? 1 : 0;
    }
    std::printf("<<<< Not allowed Option!\n");
  }
}

namespace {

// A value as "%f" writes it in the C locale, whatever locale the program
// has set.
std::string fixed_text(float v) {
  char text[400];
  if (std::isfinite(v)) {
    const auto res = std::to_chars(text, text + sizeof text, static_cast<double>(v), std::chars_format::fixed, 6);
    return std::string(text, res.ec == std::errc() ? res.ptr : text);
  }
  std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
  return text;
}

}  // namespace

void qqdnum(const char *title, float xmin, float xmax, float *value) {
  char line[kAnswerLen + 1];
  for (;;) {
    std::printf("%s (Range: %s - %s, Default: %s)\n Give value or Return: ", title, fixed_text(xmin).c_str(),
                fixed_text(xmax).c_str(), fixed_text(*value).c_str());
    // An empty answer or the end of input keeps the value.
    if (qqdlin(line, kAnswerLen) <= 0) break;
    // Text that is no number counts as 0; a point is the decimal character.
    const float v = static_cast<float>(qqstrtod(line, nullptr));
    if (v >= xmin && v <= xmax) {
      *value = v;
      break;
    }
    std::printf("<<<< Value is out of range!\n");
  }
  std::printf("\n");
}

int qqdopt(const char *title, const char *list, int deflt) {
  const int n = qqdnls(list);
  char line[kAnswerLen + 1];
  char item[kItemLen + 1];
  for (;;) {
    std::printf("\n");
    if (title) std::printf("%s\n\n", title);
    const char *at = list;
    for (int k = 1; k <= n; ++k) {
      at = at ? qqditm(at, inewln, item, kItemLen) : nullptr;
      std::printf("%4d: %s\n", k, item);
    }
    std::printf("\nOption: ");
    const int len = qqdlin(line, kAnswerLen);
    // At the end of input the preselected item stays.
    if (len < 0) {
      std::printf("\n");
      return deflt;
    }
    errno = 0;
    char *end = nullptr;
    const long k = std::strtol(line, &end, 10);
    if (end != line && errno == 0 && k >= 1 && k <= n) {
      std::printf("\n");
      return static_cast<int>(k);
    }
    std::printf("<<<< Not allowed Option!\n");
  }
}

}  // namespace wg
