// nolk: the editor's executable.
#include "app/uProgram.h"

int main(int argc, char** argv) {
    return nolk::RunProgram(argc, argv);
}
