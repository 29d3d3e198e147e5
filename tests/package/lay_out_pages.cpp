// Writes the page files of the web sheets into FOLDER/view, as a host does before it opens one.

#include "web/page_files.h"

#include <iostream>

int main(int argc, char** argv) try {
    if (argc != 2) {
        std::cerr << "usage: lay-out-pages FOLDER\n";
        return 2;
    }
    dashboard::lay_out_pages(QString::fromLocal8Bit(argv[1]) + '/');
    return 0;
} catch (const std::runtime_error& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
