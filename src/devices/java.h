// The Java applet writer: its naming rule and the size of its methods.
#pragma once

#include <string>

// The applet's class name for an output file: the name without its
// directory, cut at its first ".", made a Java identifier (other characters
// become "_"; a leading digit, a reserved word or the name of a class the
// applet uses gets a "_" in front).
std::string java_class_name(const char *file);

// Statements per method of the applet (n <= 0: the default, 2000), so that
// the cutting into methods can be shown on a small picture.
void java_set_part_size(int n);
