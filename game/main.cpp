#include <iostream>

#include "game/App.h"

int main(int argc, char** argv) { return rm::game::runApp(argc, argv, std::cin, std::cout, std::cerr); }
