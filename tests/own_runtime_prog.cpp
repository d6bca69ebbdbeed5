// A C++ program that uses the shared C++ runtime of its own (strings,
// streams, an exception) around a run of the library, which carries its
// runtime inside: the two live side by side.
#include <velkor.h>

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

int main() {
  std::string caught;
  try {
    throw std::runtime_error("the program's own exception");
  } catch (const std::exception &e) {
    caught = e.what();
  }
  metafl("POST");
  setfil("own.ps");
  velini();
  graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 1.0f, 0.0f, 0.5f);
  const float x[3] = {1.0f, 5.0f, 9.0f}, y[3] = {0.1f, 0.9f, 0.5f};
  curve(x, y, 3);
  velfin();
  std::ifstream in("own.ps");
  std::string first;
  std::getline(in, first);
  if (caught != "the program's own exception" || first != "%!PS-Adobe-2.0") {
    std::cerr << "own_runtime_prog: caught \"" << caught << "\", first line \"" << first << "\"\n";
    return 1;
  }
  std::cout << "own_runtime_prog: ok\n";
  return 0;
}
