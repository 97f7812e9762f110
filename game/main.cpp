#include "game/App.h"

#include <iostream>

int main(int argc, char** argv) {
    return rm::game::runApp(argc, argv, std::cin, std::cout, std::cerr);
}
