/*
 * Checks the file operations against real files: each test prepares or reads back the bytes
 * directly and compares them with what the runtime reads, writes or reports. Byte and random
 * access share one set of tests, because both move 4-byte values at positions counted from 1.
 * Input files are read as fields, output files written as lines. A failed operation does not
 * throw; its error number ends up in the title of a box recorded by the stub, from which
 * reported_error reads it. Files are addressed by number, so a test has to open one before using
 * it.
 */
#include <cmath>
#include <bit>
#include <cstring>
#include <fstream>

#include "core/internal.h"
#include "runtime.h"
#include "stub_host.h"

namespace {

// Builds the bytes by shifting, lowest first, so the result does not depend on the machine's byte
// order. 1500 has the bits 0x44BB8000 and gives 00 80 BB 44.
std::string little_endian(float value)
{
    const auto bits = std::bit_cast<uint32_t>(value);
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(bits >> (8 * i) & 0xFF));
    return bytes;
}

// Takes the number from the title of the given box, counted from 0 in the order shown. Gives 0 if
// there is no such box, which the tests read as "no error".
int reported_error(size_t box = 0)
{
    if (stub().boxes.size() <= box) return 0;
    return std::stoi(stub().boxes[box].title.substr(std::strlen("Unhandled Error #")));
}

// --- Byte and random access ---------------------------------------------------------------

// Both modes read and write 4-byte values at byte positions.
class PositionedAccess : public FileTest, public ::testing::WithParamInterface<FileMode> {};

TEST_P(PositionedAccess, OpeningCreatesAMissingFileEmpty)
{
    file_open("BMSAVEA.DAT", GetParam(), 1);
    EXPECT_TRUE(file_exists("BMSAVEA.DAT"));
    EXPECT_EQ(read_file("BMSAVEA.DAT"), "");
    float value = 5;
    // Reading from an empty file is no error: the value becomes 0, replacing the 5 it held.
    file_read_at(1, 4, value);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(stub().boxes.empty());
}

TEST_P(PositionedAccess, PositionsCountFromOneAndShortFilesReadZeros)
{
    std::string bytes = "abc" + little_endian(1500) + little_endian(-2.5f) + little_endian(7);
    // After "abc" the values start at positions 4, 8 and 12. Of the 15 bytes 13 are kept, so
    // positions 12 and 13 hold the first half of the third value.
    write_file("scores", bytes.substr(0, 13)); // the third value cut after two bytes
    file_open("scores", GetParam(), 1);
    float first = 0, second = 0, cut = 0, missing = 1;
    file_read_at(1, 4, first);
    file_read_at(1, 8, second);
    file_read_at(1, 12, cut);
    file_read_at(1, 16, missing);
    EXPECT_EQ(first, 1500.0f);
    EXPECT_EQ(second, -2.5f);
    // Offset 11 is position 12. The two bytes in the file are kept and the two missing ones count
    // as zero, so a cut value is not dropped as a whole.
    const std::string cut_bytes = bytes.substr(11, 2) + std::string(2, '\0');
    EXPECT_EQ(little_endian(cut), cut_bytes);
    EXPECT_EQ(missing, 0.0f);
    EXPECT_TRUE(stub().boxes.empty());
}

TEST_P(PositionedAccess, WritingPastTheEndZeroFillsAndNeverTruncates)
{
    file_open("scores", GetParam(), 1);
    file_write_at(1, 8, 1500);
    // Position 8 leaves seven bytes before the value, and the file grows to 11 bytes.
    EXPECT_EQ(read_file("scores"), std::string(7, '\0') + little_endian(1500));

    write_file("long", "XYZ" + std::string(32, '.') + "tail!");
    file_open("long", GetParam(), 2);
    file_write_at(2, 4, 42);
    // The value replaces four of the 32 dots, leaving 28, and what follows stays in place.
    EXPECT_EQ(read_file("long"), "XYZ" + little_endian(42) + std::string(28, '.') + "tail!");
    EXPECT_TRUE(stub().boxes.empty());
}

TEST_P(PositionedAccess, SeesWhatAnotherWriterWroteMeanwhile)
{
    write_file("shared", std::string(8, '\0'));
    file_open("shared", GetParam(), 1);
    float value = 0;
    // This first read gives the runtime a chance to keep the old bytes; the second must still see
    // the new ones.
    file_read_at(1, 4, value);
    {
        // Opening for both input and output keeps the contents. The block closes the stream and so
        // flushes it before the next read.
        std::fstream other("shared", std::ios::in | std::ios::out | std::ios::binary);
        // The stream counts from 0, so offset 3 is position 4.
        other.seekp(3);
        other << little_endian(99);
    }
    file_read_at(1, 4, value);
    EXPECT_EQ(value, 99.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, PositionedAccess,
                         ::testing::Values(FileMode::byte_access, FileMode::random_access),
                         [](const auto& info) {
                             return info.param == FileMode::byte_access ? "ByteAccess"
                                                                        : "RandomAccess";
                         });

struct BadAccessCase {
    const char* name;
    FileMode mode;
    // Number and position are floats, as in the calls they feed, which lets a case pass NaN.
    float number;
    float position;
    int error;
};

class BadByteAccess : public FileTest, public ::testing::WithParamInterface<BadAccessCase> {};

TEST_P(BadByteAccess, RaisesItsErrorAndLeavesTheValue)
{
    write_file("f", "0123456789");
    file_open("f", GetParam().mode, 1);
    float value = 123;
    file_read_at(GetParam().number, GetParam().position, value);
    // The write fails for the same reason as the read, so there are two boxes with the same error.
    // The untouched value and file show that neither call did part of its work.
    file_write_at(GetParam().number, GetParam().position, 5);
    EXPECT_EQ(value, 123.0f);
    EXPECT_EQ(reported_error(0), GetParam().error);
    EXPECT_EQ(reported_error(1), GetParam().error);
    EXPECT_EQ(read_file("f"), "0123456789");
}

// The file is always opened as number 1, so number 3 is valid but not open, while 256 is out of
// range; both give 52. A bad position gives 63, and a file opened for input refuses positioned
// access with 54.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadByteAccess,
    ::testing::Values(BadAccessCase{"NotOpen", FileMode::byte_access, 3, 4, 52},
                      BadAccessCase{"NumberOutOfRange", FileMode::byte_access, 256, 4, 52},
                      BadAccessCase{"PositionZero", FileMode::byte_access, 1, 0, 63},
                      BadAccessCase{"PositionNaN", FileMode::byte_access, 1, NAN, 63},
                      BadAccessCase{"RandomAccessPositionZero", FileMode::random_access, 1, 0, 63},
                      BadAccessCase{"OpenForInput", FileMode::input, 1, 4, 54}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Opening, closing, lines -------------------------------------------------------------

TEST_F(FileTest, OutputWritesLinesEndedByCrLfAndEmptiesTheFile)
{
    // Longer than the new text, so any remains would show up after it.
    write_file("names", "old contents that must go");
    file_open("names", FileMode::output, 2);
    file_write_line(2, "Ann");
    file_write_line(2, "");
    EXPECT_EQ(read_file("names"), "Ann\r\n\r\n"); // each line is out at once
    file_close(2);
}

TEST_F(FileTest, ClosingANumberThatIsNotOpenIsNoError)
{
    file_close(2);
    file_close(0);
    EXPECT_TRUE(stub().boxes.empty());
}

TEST_F(FileTest, ExistsOnlyForRegularFiles)
{
    // Only a regular file counts: a folder of that name, a missing name and an empty one all give
    // false, and none of them raises an error.
    write_file("here", "x");
    std::filesystem::create_directory("folder");
    EXPECT_TRUE(file_exists("here"));
    EXPECT_FALSE(file_exists("folder"));
    EXPECT_FALSE(file_exists("missing"));
    EXPECT_FALSE(file_exists(""));
}

struct OpenErrorCase {
    const char* name;
    std::string file;
    FileMode mode;
    float number;
    int error;
};

class OpenErrors : public FileTest, public ::testing::WithParamInterface<OpenErrorCase> {};

TEST_P(OpenErrors, AreReportedWithTheirNumber)
{
    std::filesystem::create_directory("folder");
    write_file("taken", "");
    // Occupies number 9 for the case that opens it a second time. It has to succeed, because the
    // test looks at the first box only.
    file_open("taken", FileMode::input, 9);
    file_open(GetParam().file, GetParam().mode, GetParam().number);
    EXPECT_EQ(reported_error(), GetParam().error);
}

// An output or byte access file is created when missing, so 53 needs input mode; if the folder on
// the way is missing, the error is 76 instead. The name with a NUL is given its length, as the
// string would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenErrors,
    ::testing::Values(
        OpenErrorCase{"MissingForInput", "BMSAVEB.DAT", FileMode::input, 2, 53},
        OpenErrorCase{"MissingFolder", "nowhere/BMSAVEA.DAT", FileMode::byte_access, 1, 76},
        OpenErrorCase{"Folder", "folder", FileMode::input, 1, 75},
        OpenErrorCase{"FolderForWriting", "folder", FileMode::byte_access, 1, 75},
        OpenErrorCase{"NumberAlreadyOpen", "other", FileMode::output, 9, 55},
        OpenErrorCase{"NumberZero", "other", FileMode::output, 0, 52},
        OpenErrorCase{"EmptyName", "", FileMode::output, 1, 64},
        OpenErrorCase{"NameWithNul", std::string("a\0b", 3), FileMode::output, 1, 64}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTest, WrongModesAreBadFileMode)
{
    file_open("out", FileMode::output, 1);
    std::string field = "kept";
    file_read_field(1, field);
    file_open("bytes", FileMode::byte_access, 2);
    file_write_line(2, "text");
    file_open("random", FileMode::random_access, 3);
    file_read_field(3, field);
    file_write_line(3, "text");
    EXPECT_EQ(field, "kept");
    // Four misuses, four boxes: a field read from the output file, a line written to the byte
    // access file, and both on the random access file.
    for (size_t box = 0; box < 4; ++box) EXPECT_EQ(reported_error(box), 54) << "box " << box;
    EXPECT_EQ(read_file("bytes"), "");
    EXPECT_EQ(read_file("random"), "");
}

// --- Fields --------------------------------------------------------------------------------

// One read: the text it gives, or nullptr for the end of the file (empty text and error 62).
struct FieldCase {
    const char* name;
    std::string contents;
    std::vector<const char*> reads;
};

class Fields : public FileTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(Fields, ReadByTheFieldRules)
{
    write_file("BMSAVEB.DAT", GetParam().contents);
    file_open("BMSAVEB.DAT", FileMode::input, 2);
    for (size_t i = 0; i < GetParam().reads.size(); ++i) {
        const char* expected = GetParam().reads[i];
        // Cleared before each read, so the error found afterwards belongs to this read and not to
        // an earlier one.
        stub().boxes.clear();
        // Starts out filled, so an empty result shows that the read really replaced the text, at
        // the end of the file as well.
        std::string field = "previous";
        file_read_field(2, field);
        EXPECT_EQ(field, expected ? expected : "") << "read " << i;
        EXPECT_EQ(reported_error(), expected ? 0 : 62) << "read " << i;
    }
}

// CR LF and LF CR each count as one line end, but two CRs as two. Blanks around an unquoted field
// are dropped, and after a closing quote everything up to the next comma or line end is skipped.
// Ctrl-Z ends the file for good, even in the middle of a field. The literal after \x1a is split
// because the B of "Bo" would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Rules, Fields,
    ::testing::Values(
        FieldCase{"CrLf", "Ann\r\nBo\r\n", {"Ann", "Bo", nullptr}},
        FieldCase{"LfOnly", "Ann\nBo\n", {"Ann", "Bo", nullptr}},
        FieldCase{"CrOnly", "Ann\rBo\r", {"Ann", "Bo", nullptr}},
        FieldCase{"LfCr", "Ann\n\rBo\n\r", {"Ann", "Bo", nullptr}},
        FieldCase{"TwoCrsAreTwoLineEnds", "Ann\r\rBo", {"Ann", "", "Bo", nullptr}},
        FieldCase{"EmptyLines", "\r\n\r\nC\r\n", {"", "", "C", nullptr}},
        FieldCase{"BlanksAround", " \t Ann \t \r\n", {"Ann", nullptr}},
        FieldCase{"BlanksInside", "Ann Lee\r\n", {"Ann Lee", nullptr}},
        FieldCase{"Comma", "Ann,Bo\r\nCy\r\n", {"Ann", "Bo", "Cy", nullptr}},
        FieldCase{"QuotedWithComma", "\"Lee, Ann\"\r\nBo\r\n", {"Lee, Ann", "Bo", nullptr}},
        FieldCase{"QuotedKeepsBlanksAndLineEnds", "\" a\r\nb \"\r\n", {" a\r\nb ", nullptr}},
        FieldCase{"QuoteThenJunkThenComma", "\"Ann\" junk,Bo\r\n", {"Ann", "Bo", nullptr}},
        FieldCase{"QuoteThenJunkThenLineEnd", "\"Ann\"x\r\nBo", {"Ann", "Bo", nullptr}},
        FieldCase{"UnclosedQuote", "\"Ann", {"Ann", nullptr}},
        FieldCase{"QuoteInsideUnquoted", "a\"b\r\n", {"a\"b", nullptr}},
        FieldCase{"CtrlZEndsTheFile", "Ann\r\n\x1a" "Bo\r\n", {"Ann", nullptr, nullptr}},
        FieldCase{"CtrlZInsideAField", "An\x1an\r\n", {"An", nullptr}},
        FieldCase{"NoFinalLineEnd", "Ann\r\nBo", {"Ann", "Bo", nullptr, nullptr}},
        FieldCase{"OnlyBlanks", "  \t ", {nullptr}},
        FieldCase{"EmptyFile", "", {nullptr, nullptr}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTest, LongFilesReadAcrossTheReadBuffer)
{
    std::string contents;
    // Comes to 18,890 bytes. The lines are 7 to 10 bytes long, so fields and line ends fall at
    // changing offsets and some are likely to straddle the edge of a buffer.
    for (int i = 0; i < 2000; ++i) contents += "name" + std::to_string(i) + "\r\n";
    write_file("many", contents);
    file_open("many", FileMode::input, 2);
    std::string field;
    for (int i = 0; i < 2000; ++i) {
        file_read_field(2, field);
        ASSERT_EQ(field, "name" + std::to_string(i));
    }
    EXPECT_TRUE(stub().boxes.empty());
}

TEST_F(FileTest, MissingNameFileGives53ThenEachRead52AndKeepsTheName)
{
    file_open("BMSAVEB.DAT", FileMode::input, 2);
    std::string name = "Ann";
    file_read_field(2, name);
    file_close(2);
    EXPECT_EQ(name, "Ann");
    // The failed open leaves number 2 closed, so the read reports 52 and keeps the name. Closing
    // the number adds no third box.
    ASSERT_EQ(stub().boxes.size(), 2u);
    EXPECT_EQ(reported_error(0), 53);
    EXPECT_EQ(reported_error(1), 52);
}

TEST_F(FileTest, EndProgramClosesTheFilesAndSoundAtOnce)
{
    file_open("scores", FileMode::byte_access, 1);
    set_pending_error(62); // ending does not stop to show it
    try {
        end_program();
        FAIL() << "end_program returned";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    EXPECT_EQ(stub().sound_closes, 1);
    EXPECT_TRUE(stub().boxes.empty());
    // Without this the pending 62 would be reported by the next read in place of the 52 that shows
    // the file is closed.
    reset_errors(); // as the next run would start, but with the files as the end left them
    float value = 7;
    file_read_at(1, 4, value);
    EXPECT_EQ(reported_error(), 52);
    file_open("scores", FileMode::byte_access, 1); // free again
    // Still the single box from the read, so opening number 1 again raised no error.
    EXPECT_EQ(stub().boxes.size(), 1u);
}

} // namespace
