#include "game/App.h"

int main(int argc, char** argv) { return rm::game::runApp(argc, argv); }
