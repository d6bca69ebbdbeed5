// Version, date and time, and the usage log in the installation directory.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/checks.h"
#include "core/files.h"
#include "core/fmtnum.h"
#include "output/lifecycle.h"
#include "velkor.h"

namespace {

constexpr float kVersion = 7.1f;
constexpr int kPatchLevel = 0;

// Set once the log line was written or logging was switched off.
bool log_done = false;

char date_text[16];
char time_text[16];

std::tm local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts;
}

// A log field: no control characters, at most width characters.
std::string log_field(const char *text, size_t width) {
  std::string out;
  for (const char *p = text; *p != '\0' && out.size() < width; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    out += (c < 32 || c == 127) ? '?' : static_cast<char>(c);
  }
  return out;
}

}  // namespace

float getver() { return kVersion; }

int getplv() { return kPatchLevel; }

const char *dddate() {
  const std::tm t = local_now();
  std::snprintf(date_text, sizeof date_text, "%02d.%02d.%02d", t.tm_mday % 100, (t.tm_mon + 1) % 100,
                t.tm_year % 100);
  return date_text;
}

const char *ddtime() {
  const std::tm t = local_now();
  std::snprintf(time_text, sizeof time_text, "%02d:%02d:%02d", t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
  return time_text;
}

const char *gusrid() {
  if (const char *name = std::getenv("LOGNAME"); name && *name) return name;
  if (const char *name = std::getenv("USER"); name && *name) return name;
  return "unknown";
}

void vellog(const char *text) {
  if (jqqnul(text, "vellog") != 0 || log_done) return;
  if (std::string(text) == "none") {
    log_done = true;
    return;
  }
  FILE *log = sopnfl(18);
  if (!log) return;  // tried again at the next call
  log_done = true;
  const std::string user = log_field(gusrid(), 12);
  const std::string date = dddate();
  const std::string time = ddtime();
  std::fprintf(log, "%-12s %8s  %8s %s  %s\n", user.c_str(), date.c_str(), time.c_str(),
               qqfmtf(getver(), 4, 1).c_str(), log_field(text, 60).c_str());
  std::fclose(log);
}
