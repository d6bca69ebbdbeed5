// Terminal mode: questions on standard output, answers read from standard
// input, one line each.
#include <cstdio>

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
  while ((c = std::getchar()) != EOF) {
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

}  // namespace wg
