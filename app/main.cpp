#include "engine/app/AppRunner.h"

int main(int argc, char** argv) { return sk::AppRunner::Main(argc, argv); }
