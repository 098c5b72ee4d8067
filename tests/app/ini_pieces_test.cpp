// The configuration file's text reading: carriage returns dropped, pieces
// of at most 255 characters, Ctrl-Z and zero bytes kept as bytes.
#include "app/ini_pieces.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "support/failing_file.h"
#include "support/memory_file.h"

namespace {

// Reads all of `bytes` through a new reader and puts "\n" back after each piece that ended its
// line, so a piece cut at the limit compares differently from a finished line.
std::vector<std::string> pieces_of(const std::string& bytes) {
    memory_file f(bytes);
    auto reader = std::make_unique<config_reader>(f.get());
    std::vector<std::string> pieces;
    config_piece piece;
    while (next_config_piece(*reader, piece)) {
        EXPECT_EQ(piece.text[piece.length], '\0');
        // Built from the length, since a piece may hold zero bytes of its own.
        pieces.emplace_back(std::string(piece.text, piece.length) + (piece.line_end ? "\n" : ""));
    }
    // Tells the end of the text from a failed read, as both stop the loop.
    EXPECT_EQ(reader->error, 0);
    return pieces;
}

using pieces = std::vector<std::string>;

// The line end counts towards the 255: 254 letters and "\n" make one piece, 255 letters leave "\n"
// as a piece alone. Dropped carriage returns do not count, so 250 letters, ten of them and
// "bbbbbb\n" give 255 characters, then "b\n".
TEST(config_reader, pieces) {
    std::string a255(255, 'a'), a300(300, '#');
    struct {
        std::string bytes;
        pieces expected;
    } cases[] = {
        {"", {}},
        {"S=x\nR=y\n", {"S=x\n", "R=y\n"}},
        {"S=x\r\nR=y\r\n", {"S=x\n", "R=y\n"}},
        {"S=\rx\r\r\n\r", {"S=x\n"}},
        {"\r\r\r", {}},
        {"last line", {"last line"}},
        {"\n\nx", {"\n", "\n", "x"}},
        {"a\x1a" "b\n\x1a", {"a\x1a" "b\n", "\x1a"}},
        {std::string("a\0b\n", 4), {std::string("a\0b\n", 4)}},
        {a255 + "\n", {a255, "\n"}},
        {std::string(254, 'a') + "\n", {std::string(254, 'a') + "\n"}},
        {a300 + "\n", {a300.substr(0, 255), std::string(45, '#') + "\n"}},
        {std::string(250, 'a') + std::string(10, '\r') + "bbbbbb\n",
         {std::string(250, 'a') + "bbbbb", "b\n"}},
        // Carriage returns before a line's closing one.
        {"\r\n", {"\n"}},
        {"x\r\r\n\r\r\n", {"x\n", "\n"}},
        {"a\rb\r\nc\rd\n", {"ab\n", "cd\n"}},
        {std::string(253, 'a') + "\r\n", {std::string(253, 'a') + "\n"}},
        {std::string(254, 'a') + "\r\n", {std::string(254, 'a') + "\n"}},
        {std::string(255, 'a') + "\r\n", {a255, "\n"}},
    };
    for (const auto& c : cases) EXPECT_EQ(pieces_of(c.bytes), c.expected) << ::testing::PrintToString(c.bytes);
}

TEST(config_reader, lines_across_the_block_boundary) {
    std::string bytes;
    pieces expected;
    for (int i = 0; bytes.size() < 200000; ++i) {
        std::string line = "C=" + std::to_string(i) + std::string(i % 300, 'x');
        // Both line endings must give the same pieces, so `expected` is built from "\n" alone.
        bytes += line + (i % 3 ? "\r\n" : "\n");
        std::string full = line + "\n";
        for (size_t at = 0; at < full.size(); at += 255) expected.push_back(full.substr(at, 255));
    }
    EXPECT_EQ(pieces_of(bytes), expected);
}

// A read that fails ends the reading as the end of the file does: the
// pieces before it come, a line begun before it among them, and its reason
// is kept.
TEST(config_reader, a_read_that_fails_ends_the_reading_with_its_reason) {
    input_file f;
    if (!open_failing_after("S=x\r\nR=y", f)) GTEST_SKIP() << "no loopback connection here";
    auto reader = std::make_unique<config_reader>(f);
    pieces got;
    config_piece piece;
    while (next_config_piece(*reader, piece)) got.emplace_back(std::string(piece.text, piece.length));
    // Line ends are not recorded here, so the finished line and the one cut off by the failure
    // both appear as bare text.
    EXPECT_EQ(got, (pieces{"S=x", "R=y"}));
    EXPECT_EQ(reader->error, ECONNRESET);
    // Asking again after the failure must still give no piece.
    EXPECT_FALSE(next_config_piece(*reader, piece));
    close_input(f);
}

}  // namespace
