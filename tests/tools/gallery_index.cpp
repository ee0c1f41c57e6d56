// gallery_index DIR: writes DIR/index.html listing the screenshots the tests
// wrote there. CTest runs it after every other test.
#include <cstdio>

#include "support/Gallery.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gallery_index DIR\n");
        return 2;
    }
    if (!cp::test::write_gallery_index(argv[1])) {
        std::fprintf(stderr, "gallery_index: cannot write %s/index.html\n", argv[1]);
        return 1;
    }
    return 0;
}
