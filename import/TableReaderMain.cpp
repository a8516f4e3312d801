// The table reader's executable: the core alone, without the window's libraries, so that it
// starts in a fraction of the time the program takes to load them.
#include "import/TableReader.h"

int main(int argc, char* argv[]) {
    return cq::RunTableReader(argc, argv);
}
