#pragma once
// The entry that both desktop programs share (gui_entry.cpp): on Windows a GUI-subsystem
// wWinMain, with no console, its arguments read as UTF-8; natively main with argv. Each
// program defines program_main, whose result is the exit code.
#include <string>
#include <vector>

int program_main(const std::vector<std::string>& args);
