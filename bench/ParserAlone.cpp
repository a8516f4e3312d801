// The parser alone, as a whole process: reads an HTML file, parses it with the parser library's
// defaults and frees the tree, as a program that only parses would. The open benchmarks time it
// beside the table reader, which does this and everything an open needs besides.
#include <gumbo.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: parser_alone FILE\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    if (!in || !read) {
        std::fprintf(stderr, "%s cannot be read\n", argv[1]);
        return 1;
    }
    const std::string html = std::move(read).str();
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    const bool parsed = output->root != nullptr;
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return parsed ? 0 : 1;
}
