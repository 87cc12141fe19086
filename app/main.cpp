#include "engine/app/entry.h"

int main(int argc, char** argv)
{
    return kiln::RunGame(argc, argv);
}
