/*
 * Exercises the SysEx layer in memory and against real files. CSysExStream builds, checks, reads
 * and writes one message, CSysExMessageList collects the messages of a file, and CSysExHeader
 * reads and writes the 13 bytes a message starts with. Tests that need files create them in a
 * TempDir of their own, and many compare content as plain byte vectors. The writing tests also go
 * through devices, FIFOs, links, permission bits and a write that fails halfway.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OddFiles.h"
#include "templates/sysex/EditorTypes.h"
#include "templates/sysex/SysExHeader.h"
#include "templates/sysex/SysExMessageList.h"
#include "templates/sysex/SysExStream.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Of(const CSysExStream& s) { return Bytes(s.begin(), s.end()); }

// A scratch folder removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/sysex-test-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    // Removes subfolders, FIFOs and links as well; a link goes without its target.
    ~TempDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    std::string File(const std::string& name, const Bytes& bytes) const {
        std::string path = m_path + "/" + name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the path is handed out.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return path;
    }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (DIR* dir = opendir(m_path.c_str())) {
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                // Hidden names are listed too, so a temporary file the writer left behind would be
                // seen.
                if (name != "." && name != "..") names.push_back(name);
            }
            closedir(dir);
        }
        return names;
    }

private:
    std::string m_path;
};

// A file that cannot be opened gives an empty result, the same as an empty file.
Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A message list as files give it; the base class is only ever used through a subclass.
class CPlainMessageList : public CSysExMessageList {};

}  // namespace

TEST(SysExStream, AppendsMaskStatusBytesButF0AndF7) {
    struct Case {
        unsigned char in, out;
    };
    // A byte above 127 is replaced by 0 and not just stripped of its top bit: 0x90 becomes 0x00,
    // not 0x10. F0 and F7 pass because they frame the message.
    const Case kCases[] = {{0x90, 0x00}, {0xF0, 0xF0}, {0xF7, 0xF7}, {0x7F, 0x7F},
                           {0x80, 0x00}, {0xFF, 0x00}, {0x00, 0x00}, {0xF8, 0x00}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.in));
        CSysExStream s;
        s.AddByte(c.in);
        EXPECT_EQ(Of(s), Bytes{c.out});
        CSysExStream other;
        // Append has to hand on the F0 and F7 that AddByte let through.
        EXPECT_EQ(other.Append(s), 1u);
        EXPECT_EQ(Of(other), Bytes{c.out});
    }
}

TEST(SysExStream, DataBytesNeverCarryStatusOrWrappedValues) {
    struct Case {
        int value;
        unsigned char out;
    };
    // The int is judged before it is narrowed to a byte: 300 cut to eight bits would be 44, which
    // looks like valid data, so it has to become 0. Unlike with AddByte, F0 (240) and F7 (247) do
    // not pass either.
    const Case kCases[] = {{0, 0},   {127, 127}, {128, 0},   {240, 0}, {247, 0},
                           {255, 0}, {300, 0},   {0x12C, 0}, {-1, 0},  {44, 44}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        CSysExStream s;
        s.AddDataByte(c.value);
        EXPECT_EQ(Of(s), Bytes{c.out});
    }
}

TEST(SysExStream, ByteStringConstructorStopsAtF7OrLength) {
    const unsigned char withTail[] = {0xF0, 0x01, 0x85, 0xF7, 0x02};
    // The F7 at index 3 ends the message, so the 0x02 behind it is left out although the length
    // covers it. 0x85 is masked on the way in.
    EXPECT_EQ(Of(CSysExStream(withTail, sizeof withTail)), (Bytes{0xF0, 0x01, 0x00, 0xF7}));

    // No F7 within the length: the buffer is exactly three bytes, so any read past it is caught
    // by the address sanitizer.
    std::unique_ptr<unsigned char[]> noEnd(new unsigned char[3]{0xF0, 0x10, 0x20});
    EXPECT_EQ(Of(CSysExStream(noEnd.get(), 3)), (Bytes{0xF0, 0x10, 0x20, 0xF7}));
    // Length 2 ends before the F7 in the buffer, so the constructor adds one itself.
    EXPECT_EQ(Of(CSysExStream(withTail, 2)), (Bytes{0xF0, 0x01, 0xF7}));
    // With length 0 the null pointer is not read, and just the closing F7 remains.
    EXPECT_EQ(Of(CSysExStream(nullptr, 0)), Bytes{0xF7});
}

TEST(SysExStream, ZerosClearAndCompare) {
    CSysExStream a;
    a.AddByte(0xF0);
    a.AddZeros(3);
    EXPECT_EQ(Of(a), (Bytes{0xF0, 0, 0, 0}));
    CSysExStream b = a;
    EXPECT_TRUE(a == b);
    b.back() = 1;
    EXPECT_TRUE(a != b);
    // b is now F0 00 00, the start of a, so the comparison has to take the length into account.
    b.pop_back();
    EXPECT_TRUE(a != b);
    a.Clear();
    EXPECT_TRUE(a.empty());
}

TEST(SysExStream, Validity) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool valid;
    };
    // The three bytes after the first are exempt from the data byte check: 0x81 is accepted at
    // index 1 but refused at index 4. The first byte may be F0 or F8, but not a channel status
    // such as 0x90.
    const Case kCases[] = {
        {"shortest valid", {0xF0, 0x00, 0x00, 0x00, 0x01, 0xF7}, true},
        {"four bytes", {0xF0, 0x00, 0x00, 0xF7}, false},
        {"data byte with bit 7", {0xF0, 0x01, 0x02, 0x03, 0x81, 0xF7}, false},
        {"id bytes are not checked", {0xF0, 0x81, 0x82, 0x83, 0x04, 0xF7}, true},
        {"any system status first", {0xF8, 0x00, 0x00, 0x00, 0x01, 0xF7}, true},
        {"channel status first", {0x90, 0x00, 0x00, 0x00, 0x01, 0xF7}, false},
        {"no F7 last", {0xF0, 0x00, 0x00, 0x00, 0x01, 0x02}, false},
        {"F0 inside", {0xF0, 0x00, 0x00, 0x00, 0xF0, 0xF7}, false},
        {"empty", {}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CSysExStream s;
        // assign goes around AddByte and its masking; otherwise 0x81 would arrive as 0 and the
        // case would test nothing.
        s.assign(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(s.IsValid(), c.valid);
    }
    EXPECT_FALSE(HasNonZeroByte(Bytes{0, 0, 0}));
    EXPECT_FALSE(HasNonZeroByte(Bytes{}));
    EXPECT_TRUE(HasNonZeroByte(Bytes{0, 0, 4}));
}

TEST(SysExStream, ReadsOneMessageFromAFile) {
    TempDir dir;
    const Bytes message = {0xF0, 0x00, 0x01, 0x02, 0x03, 0xF7};
    struct Case {
        const char* name;
        Bytes file;
        long offset;
        bool valid;
        Bytes read;
        long next;
    };
    const Case kCases[] = {
        {"plain", {0xF0, 0x00, 0x01, 0x02, 0x03, 0xF7}, 0, true, message, 6},
        {"junk before F0",
         {0x01, 0x02, 0x03, 0xF0, 0x00, 0x01, 0x02, 0x03, 0xF7},
         0,
         true,
         message,
         9},
        {"bytes after F7 stay for the next read",
         {0xF0, 0x00, 0x01, 0x02, 0x03, 0xF7, 0x55},
         0,
         true,
         message,
         6},
        {"ends before F7",
         {0xF0, 0x00, 0x01, 0x02, 0x03},
         0,
         false,
         {0xF0, 0x00, 0x01, 0x02, 0x03},
         5},
        {"status bytes masked, a later F0 kept",
         {0xF0, 0x00, 0x01, 0x92, 0xF0, 0x05, 0xF7},
         0,
         false,
         {0xF0, 0x00, 0x01, 0x00, 0xF0, 0x05, 0xF7},
         7},
        {"from an offset",
         {0xF0, 0x01, 0xF7, 0xF0, 0x00, 0x01, 0x02, 0x03, 0xF7},
         3,
         true,
         message,
         9},
        {"offset past the end", {0xF0, 0x00, 0x01, 0x02, 0x03, 0xF7}, 20, false, {}, 6},
        {"no F0 at all", {0x01, 0x02, 0x03}, 0, false, {}, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.File("in.syx", c.file);
        CSysExStream s;
        // This byte must be gone after the read: once the file is readable the old content is
        // replaced, even if no message is found.
        s.AddByte(0x42);
        long next = -1;
        EXPECT_EQ(s.ReadFromFile(path, c.offset, &next), c.valid);
        EXPECT_EQ(Of(s), c.read);
        // next is where a following read would start: directly behind the F7, or at the end of the
        // file when there was none. Three bytes of junk and a message of six give 9, and an offset
        // of 20 in a file of six bytes gives 6.
        EXPECT_EQ(next, c.next);
    }

    CSysExStream kept;
    kept.AddByte(0x42);
    // A missing file, in contrast, leaves the stream as it was.
    EXPECT_FALSE(kept.ReadFromFile(dir.Path("missing.syx"), 0));
    EXPECT_EQ(Of(kept), Bytes{0x42});
}

// Bank files are read in one piece of the file's size; what has no size up front (a pipe) is
// read on until its end.
// A whole regular file in one read, an empty one too; a pipe (which could block or never end),
// a folder and a missing file are refused.
TEST(SysExStream, ReadsAWholeRegularFileAndRefusesOtherKinds) {
    TempDir dir;
    Bytes big(300000);
    // Multiplying by 7 runs through all 256 byte values, so a read that masked bytes or repeated a
    // piece at a wrong place would show.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<unsigned char>(i * 7);
    const std::string bigFile = dir.File("big.blk", big);
    const std::string emptyFile = dir.File("empty.blk", {});

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // An anonymous pipe has no name in the file system; /proc gives it a path on Linux. Both ends
    // stay open through the loop, so an attempt to read from it would block and not meet an end.
    const std::string pipePath = "/proc/self/fd/" + std::to_string(ends[0]);

    struct Case {
        const char* name;
        std::string path;
        bool ok;
        // A reference avoids copying the large buffer, so big and none have to outlive the table.
        const Bytes& bytes;
    };
    const Bytes none;
    const Case kCases[] = {
        {"regular file", bigFile, true, big},
        {"empty file", emptyFile, true, none},
        {"pipe", pipePath, false, none},
        {"missing file", dir.Path("missing.blk"), false, none},
        {"folder", dir.Path(""), false, none},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The byte put in here must not survive a refusal: on failure the output is left empty,
        // not unchanged.
        Bytes read{0x42};
        EXPECT_EQ(ReadFileBytes(c.path, read, kMaxBankFileSize), c.ok);
        EXPECT_TRUE(read == c.bytes);
    }
    close(ends[0]);
    close(ends[1]);
}

// A file the user names is read only when it is a regular file no larger than the cap; what
// it is and how large is judged before a byte of it is read.
TEST(BoundedFileRead, ReadsOnlyRegularFilesUpToTheCap) {
    using namespace odd_files;
    // The two caps are 1 MiB and 16 MiB.
    EXPECT_EQ(kMaxTemplateFileSize, 1048576u);
    EXPECT_EQ(kMaxBankFileSize, 16777216u);

    TempDir dir;
    const Bytes ten = {0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 0xF7};
    const std::string tenFile = dir.File("ten.syx", ten);
    const std::string emptyFile = dir.File("empty.syx", {});
    const std::string link = dir.Path("link.syx");
    ASSERT_EQ(symlink(tenFile.c_str(), link.c_str()), 0);
    const std::string fifo = dir.Path("x.syx");
    MakeFifo(fifo);
    // Read whole, it would take 2 GiB of memory.
    const std::string huge = dir.Path("huge.syx");
    // Starting from off_t makes the shift run in the wider type; as an int, 2 << 30 does not fit.
    MakeSparseFile(huge, ten, off_t{2} << 30);

    struct Case {
        const char* name;
        std::string path;
        size_t cap;
        bool ok;
        Bytes bytes;
    };
    // The cap itself is still allowed: ten bytes pass with a cap of 10 and are refused with 9. A
    // link is judged by the file it leads to.
    const Case kCases[] = {
        {"within the cap", tenFile, 11, true, ten},
        {"exactly the cap", tenFile, 10, true, ten},
        {"one byte over the cap", tenFile, 9, false, {}},
        {"empty file", emptyFile, 10, true, {}},
        {"a link to a regular file", link, 10, true, ten},
        {"missing file", dir.Path("missing.syx"), kMaxBankFileSize, false, {}},
        {"folder", dir.Path(""), kMaxBankFileSize, false, {}},
        {"a device that never ends", "/dev/zero", kMaxBankFileSize, false, {}},
        {"a FIFO named like a template", fifo, kMaxTemplateFileSize, false, {}},
        {"a 2 GiB sparse file", huge, kMaxBankFileSize, false, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes read{0x42};
        // Opening a FIFO for reading normally blocks until someone writes to it, so every read
        // runs under ReturnsAtOnce, which passes on the read's own answer.
        const bool ok = ReturnsAtOnce(fifo, [&] { return ReadFileBytes(c.path, read, c.cap); });
        EXPECT_EQ(ok, c.ok);
        EXPECT_TRUE(read == c.bytes);
    }
}

// One message read from a template file: the cap is a template's unless the caller names
// another (a single-stream bank).
TEST(SysExStream, ReadFromFileReadsOnlyWhatTheCapAllows) {
    using namespace odd_files;
    TempDir dir;
    const Bytes message = {0xF0, 0x00, 0x01, 0x02, 0x03, 0xF7};
    const std::string atCap = dir.Path("at-cap.syx");
    // Both files start with the same message and differ in size by one byte, so the cap alone
    // decides between them.
    MakeSparseFile(atCap, message, static_cast<off_t>(kMaxTemplateFileSize));
    const std::string overCap = dir.Path("over-cap.syx");
    MakeSparseFile(overCap, message, static_cast<off_t>(kMaxTemplateFileSize) + 1);
    const std::string fifo = dir.Path("x.syx");
    MakeFifo(fifo);

    CSysExStream s;
    s.AddByte(0x42);
    long next = -1;
    // A file over the cap is refused before anything is taken over: the stream keeps its 0x42 and
    // next keeps its -1.
    EXPECT_FALSE(s.ReadFromFile(overCap, 0, &next));
    EXPECT_EQ(Of(s), Bytes{0x42});
    EXPECT_EQ(next, -1);
    EXPECT_FALSE(ReturnsAtOnce(fifo, [&] { return s.ReadFromFile(fifo, 0); }));
    EXPECT_EQ(Of(s), Bytes{0x42});

    EXPECT_TRUE(s.ReadFromFile(atCap, 0, &next));
    EXPECT_EQ(Of(s), message);
    // next points behind the message and not at the end of the large file.
    EXPECT_EQ(next, 6);
    s.Clear();
    // The same file passes once the caller names the larger cap.
    EXPECT_TRUE(s.ReadFromFile(overCap, 0, &next, kMaxBankFileSize));
    EXPECT_EQ(Of(s), message);
}

TEST(SysExStream, WritesCreatesAppendsAndReportsFailure) {
    TempDir dir;
    // The temporary vector lives until the end of the full expression, so its pointer is valid
    // while the constructor copies the bytes.
    CSysExStream a(Bytes{0xF0, 0x01, 0xF7}.data(), 3);
    CSysExStream b(Bytes{0xF0, 0x02, 0xF7}.data(), 3);
    std::string path = dir.Path("out.syx");

    ASSERT_TRUE(a.WriteToFile(path, false));
    EXPECT_EQ(FileBytes(path), Of(a));
    // The second argument asks for appending; without it the file is replaced, as the third write
    // shows.
    ASSERT_TRUE(b.WriteToFile(path, true));
    EXPECT_EQ(FileBytes(path), (Bytes{0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7}));
    ASSERT_TRUE(b.WriteToFile(path, false));
    EXPECT_EQ(FileBytes(path), Of(b));

    // Missing folders are not created for the caller.
    EXPECT_FALSE(a.WriteToFile(dir.Path("no/such/folder.syx"), false));
    // A full disk: the write fails and the save must not be reported as done.
    EXPECT_FALSE(a.WriteToFile("/dev/full", false));
    // /dev/full opens normally and fails when bytes are written, so a successful open says nothing
    // about the result. With buffered output the error may not appear before the flush or close.
    EXPECT_FALSE(a.WriteToFile("/dev/full", true));
}

// A FIFO is written in place like a device, but only while someone reads it: with nobody at the
// other end the write is refused at once (a save must not hang the editor), with a reader every
// byte goes through, more than the pipe holds too.
TEST(SysExStream, AFifoIsWrittenOnlyWhileSomeoneReadsIt) {
    TempDir dir;
    const std::string fifo = dir.Path("x.syx");
    odd_files::MakeFifo(fifo);
    CSysExStream big;
    big.AddByte(0xF0);
    // At 200002 bytes the image is larger than a Linux pipe holds by default (65536), so the
    // writer has to carry on after partial writes while the reader drains it.
    for (int i = 0; i < 200000; ++i) big.AddByte(static_cast<unsigned char>(i & 0x7F));
    big.AddByte(0xF7);

    // The write runs on another thread, so that one which waits for a reader shows up as a timeout
    // and does not hang the test run.
    auto written = std::async(std::launch::async, [&] { return big.WriteToFile(fifo, false); });
    if (written.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
        // The stuck write has to be released before going on, because get() and the destructor of
        // a future from std::async both wait for the task to finish.
        ADD_FAILURE() << "the write waits for a reader at the other end of the FIFO";
        // Set free: a reader that drains it until the write returns.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        char sink[4096];
        while (written.wait_for(std::chrono::milliseconds(1)) == std::future_status::timeout)
            while (::read(reader, sink, sizeof sink) > 0) {
            }
        ::close(reader);
    }
    EXPECT_FALSE(written.get());

    // A non-blocking open for reading succeeds at once without a writer. It has to come before the
    // write, which is refused when nobody reads.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::atomic<bool> done{false};
    Bytes received;
    std::thread drain([&] {
        unsigned char chunk[4096];
        for (;;) {
            // read returns 0 both before the writer has opened the FIFO and after it has closed
            // it, so 0 alone does not mean the end; done has to be set as well. A negative result
            // means an open writer but no bytes yet, and the loop waits.
            const ssize_t got = ::read(reader, chunk, sizeof chunk);
            if (got > 0) {
                received.insert(received.end(), chunk, chunk + got);
            } else if (got == 0 && done) {
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    });
    const bool ok = big.WriteToFile(fifo, false);
    // Set after WriteToFile has returned, so the reader does not take the time before the writer's
    // open for the end.
    done = true;
    // received belongs to the thread until this join; reading it earlier would be a data race.
    drain.join();
    ::close(reader);
    EXPECT_TRUE(ok);
    EXPECT_EQ(received, Of(big));
}

TEST(SysExStream, AFailedReplacementKeepsThePreviousFile) {
    TempDir dir;
    // The sizes matter: the limit of 500 set below lies above these 300 bytes and under the 1002
    // of the new image, so the write starts well and fails partway.
    const Bytes previous(300, 0x11);
    const std::string path = dir.File("template.syx", previous);
    CSysExStream bigger;
    bigger.AddByte(0xF0);
    bigger.AddZeros(1000);
    bigger.AddByte(0xF7);

    // The disk fills up part of the way into the new image.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays as it is, so the process is allowed to
    // raise the soft one again afterwards.
    small.rlim_cur = 500;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write returns an error instead, and WriteToFile can report it.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = bigger.WriteToFile(path, false);
    // Limit and handler are put back before anything is checked, so no later file access in this
    // process runs under them.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(FileBytes(path), previous);
    // The folder must hold the old file and nothing else: a failed save removes whatever it had
    // begun to write beside it.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"template.syx"});

    // A device is written in place.
    EXPECT_TRUE(bigger.WriteToFile("/dev/null", false));
}

// The replacement keeps who may read, write and run the file, never a set-user-id, set-group-id
// or sticky bit.
TEST(SysExStream, AReplacedFileKeepsOnlyItsPermissionBits) {
    TempDir dir;
    const CSysExStream image(Bytes{0xF0, 0x01, 0xF7}.data(), 3);
    struct Case {
        const char* name;
        mode_t before, after;
    };
    const Case kCases[] = {
        {"plain", 0640, 0640},         {"executable", 0755, 0755}, {"set-user-id", 04755, 0755},
        {"set-group-id", 02750, 0750}, {"both ids", 06711, 0711},  {"sticky", 01666, 0666},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(std::string(c.name) + ".syx", {1, 2, 3});
        ASSERT_EQ(chmod(path.c_str(), c.before), 0);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        // The system may drop a special bit in chmod without reporting an error, for example
        // set-group-id for a group the user is not in. The case would then pass without having
        // tested anything.
        ASSERT_EQ(info.st_mode & 07777, c.before);
        ASSERT_TRUE(WriteFileReplacing(path, image));
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        // The mask 07777 takes in the three special bits; with 0777 a set-user-id bit that
        // survived would go unnoticed. For 04755 the result has to be 0755.
        EXPECT_EQ(info.st_mode & 07777, c.after);
        EXPECT_EQ(FileBytes(path), Of(image));
    }
}

// Told to, the writer replaces a link at the path with the file itself, whatever the link points
// to, and leaves what it pointed to untouched; by default it writes the file the link names.
TEST(SysExStream, AReplacementCanTakeTheLinksPlace) {
    const Bytes image = {0xF0, 0x01, 0xF7};
    struct Case {
        const char* name;
        eLinkAtPath link;
        // With both flags false nothing is created at the target's path, so the link dangles.
        bool pointsAtFile;  // the link's target: a file, a folder or nothing
        bool pointsAtFolder;
        bool written;
        bool linkStays;
    };
    const Case kCases[] = {
        {"link to a file, replaced", eLinkAtPath::kReplaceLink, true, false, true, false},
        {"link to a folder, replaced", eLinkAtPath::kReplaceLink, false, true, true, false},
        {"dangling link, replaced", eLinkAtPath::kReplaceLink, false, false, true, false},
        {"link to a file, target written", eLinkAtPath::kReplaceTarget, true, false, true, true},
        {"link to a folder, refused", eLinkAtPath::kReplaceTarget, false, true, false, true},
        {"dangling link, refused", eLinkAtPath::kReplaceTarget, false, false, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, because the target and the link have the same names every
        // time.
        TempDir dir;
        const std::string target =
            c.pointsAtFile ? dir.File("target.syx", {1, 2, 3}) : dir.Path("target.syx");
        if (c.pointsAtFolder) {
            ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
        }
        const std::string path = dir.Path("link.syx");
        ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);

        EXPECT_EQ(WriteFileReplacing(path, image, c.link), c.written);
        struct stat info {};
        // lstat looks at the link itself, where stat would follow it and could not tell whether it
        // is still there.
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_EQ(S_ISLNK(info.st_mode), c.linkStays);
        if (c.written) {
            // Opening the path follows a link, so this finds the image both in a file that took
            // the link's place and in the target of a link that stayed.
            EXPECT_EQ(FileBytes(path), image);
        }
        if (c.pointsAtFile) {
            // The target changes just when the link stays: then the image went through it,
            // otherwise its three bytes are as before.
            EXPECT_EQ(FileBytes(target), c.linkStays ? image : Bytes({1, 2, 3}));
        }
        if (c.pointsAtFolder) {
            EXPECT_TRUE(stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
        }
    }
}

TEST(SysExMessageList, ReadsEveryMessageOfAFileOnce) {
    TempDir dir;
    struct Case {
        const char* name;
        Bytes file;
        size_t count;
        bool valid;
    };
    // The returned flag does not tell whether messages were found: an empty file loads as true
    // with a count of 0. Junk before, between and after messages is skipped, but the first invalid
    // message ends the list, even if a valid one follows.
    const Case kCases[] = {
        {"two messages",
         {0xF0, 0x00, 0x00, 0x00, 0x01, 0xF7, 0xF0, 0x00, 0x00, 0x00, 0x02, 0xF7},
         2,
         true},
        {"junk longer than the message before it",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xF0, 0x00, 0x00, 0x00, 0x01, 0xF7},
         1,
         true},
        {"junk between messages",
         {0xF0, 0x00, 0x00, 0x00, 0x01, 0xF7, 0x11, 0x22, 0xF0, 0x00, 0x00, 0x00, 0x02, 0xF7, 0x33},
         2,
         true},
        {"second message cut short",
         {0xF0, 0x00, 0x00, 0x00, 0x01, 0xF7, 0xF0, 0x00, 0x00},
         1,
         true},
        {"too short a message ends the list",
         {0xF0, 0x01, 0xF7, 0xF0, 0x00, 0x00, 0x00, 0x02, 0xF7},
         0,
         true},
        {"empty file", {}, 0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPlainMessageList list;
        EXPECT_EQ(list.LoadFromFile(dir.File("list.syx", c.file)), c.valid);
        EXPECT_EQ(list.size(), c.count);
        // What ends the list must not be stored in it.
        for (const CSysExStream& m : list) EXPECT_TRUE(m.IsValid());
    }

    CPlainMessageList list;
    list.LoadFromFile(dir.File(
        "two.syx", {0xF0, 0x00, 0x00, 0x00, 0x01, 0xF7, 0xF0, 0x00, 0x00, 0x00, 0x02, 0xF7}));
    // Stops the test here if the second message is missing, because list[1] would then be read out
    // of range.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Of(list[1]), (Bytes{0xF0, 0x00, 0x00, 0x00, 0x02, 0xF7}));
}

namespace {

// The tests below overwrite single bytes by their offset: 1 to 3 are the manufacturer's id, 4 the
// message class, 5 the model, 6 the marker, 7 the use-location flag and 12 the location.
Bytes DefaultHeader(unsigned char model) {
    return {0xF0,
            kManufacturerId1,
            kManufacturerId2,
            kManufacturerId3,
            0x02,
            model,
            0x7F,
            0x00,
            0x00,
            0x11,
            0x02,
            0x00,
            0x01};
}

}  // namespace

TEST(SysExHeader, DefaultsAndValidity) {
    struct Case {
        unsigned char model;
        bool valid;
        eDeviceType type;
    };
    // Recognising the device and accepting the header are separate answers: models 4 and 5 are
    // known device types, yet a header with them is not valid.
    const Case kCases[] = {{0x00, true, eBrisca},
                           {0x03, true, eBriscaDune},
                           {0x04, false, eBriscaFenn},
                           {0x05, false, eMordane},
                           {0x06, false, eUnknownDevice}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.model));
        CSysExHeader header(c.model);
        EXPECT_EQ(Of(header.WriteSysEx()), DefaultHeader(c.model));
        EXPECT_EQ(header.IsValid(), c.valid);
        EXPECT_EQ(header.GetDeviceType(), c.type);
        EXPECT_TRUE(header.HasManufacturerID());
        EXPECT_EQ(header.GetVersion().ToString(), "2.1.02");
        EXPECT_EQ(header.GetLocation(), 1);
    }
}

TEST(SysExHeader, DeviceTypeByModelAndClass) {
    struct Case {
        unsigned char model, messageClass;
        eDeviceType type;
    };
    // Model 0 is shared by two products. Message class 1 makes it a Harmak, while 2 and 0x7E give
    // a Brisca.
    const Case kCases[] = {{0x00, 0x01, eHarmak},        {0x00, 0x02, eBrisca},
                           {0x00, 0x7E, eBrisca},        {0x03, 0x01, eBriscaDune},
                           {0x04, 0x00, eBriscaFenn},    {0x05, 0x01, eMordane},
                           {0x01, 0x02, eUnknownDevice}, {0x7F, 0x01, eUnknownDevice}};
    for (const Case& c : kCases) {
        // One number identifies the case: model 3 with class 1 is traced as 769.
        SCOPED_TRACE(static_cast<int>(c.model) * 256 + c.messageClass);
        Bytes image = DefaultHeader(c.model);
        image[4] = c.messageClass;
        CSysExHeader header;
        int pos = 0;
        // The result is ignored because some of these headers are not valid. Their fields are
        // taken over all the same, which is what the device type needs.
        header.ReadSysEx(image, pos);
        EXPECT_EQ(header.GetDeviceType(), c.type);
    }
}

TEST(SysExHeader, ReadsThirteenBytesAtThePosition) {
    Bytes image = {0x55, 0x66};
    Bytes header = DefaultHeader(0x03);
    header[12] = 0x07;
    image.insert(image.end(), header.begin(), header.end());
    image.push_back(0x77);

    CSysExHeader h;
    // The header starts behind two foreign bytes, so the position has to end at 2 + 13 = 15, in
    // front of the byte added last.
    int pos = 2;
    EXPECT_TRUE(h.ReadSysEx(image, pos));
    EXPECT_EQ(pos, 15);
    EXPECT_EQ(h.GetLocation(), 7);
    EXPECT_EQ(Of(h.WriteSysEx()), header);

    // Twelve bytes left: refused, nothing taken.
    CSysExHeader short_;
    // The image has 16 bytes, so 12 remain from here, one fewer than a header needs.
    pos = 4;
    EXPECT_FALSE(short_.ReadSysEx(image, pos));
    EXPECT_EQ(pos, 4);
    // A refused read leaves the header object with its earlier values, here the defaults of model
    // 0.
    EXPECT_EQ(Of(short_.WriteSysEx()), DefaultHeader(0x00));
    // A position before the start or behind the end is refused too, and handed back unchanged.
    for (int bad : {-1, 100}) {
        SCOPED_TRACE(bad);
        pos = bad;
        EXPECT_FALSE(short_.ReadSysEx(image, pos));
        EXPECT_EQ(pos, bad);
    }
}

TEST(SysExHeader, InvalidFields) {
    struct Case {
        const char* name;
        int offset;
        unsigned char value;
        bool hasId;
    };
    const Case kCases[] = {
        {"first id byte", 1, static_cast<unsigned char>(kManufacturerId1 + 1), false},
        {"second id byte", 2, static_cast<unsigned char>(kManufacturerId2 + 1), false},
        {"third id byte", 3, static_cast<unsigned char>(kManufacturerId3 + 1), false},
        {"message class", 4, 0x01, true},
        {"marker", 6, 0x7E, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes image = DefaultHeader(0x00);
        image[c.offset] = c.value;
        CSysExHeader h;
        int pos = 0;
        EXPECT_FALSE(h.ReadSysEx(image, pos));
        // false has two meanings that the position tells apart: here the header was long enough,
        // was read and has wrong content, so pos moves to 13. When bytes are missing, pos stays
        // where it was.
        EXPECT_EQ(pos, 13);
        EXPECT_EQ(h.HasManufacturerID(), c.hasId);
    }
}

// Found by fuzzing: an image whose unchecked header bytes held F0 or F7 was written back with the
// status byte inside the message, and one whose first byte was not F0 was written back without
// its F0.
TEST(SysExHeader, WritesF0AndThenOnlyDataBytes) {
    struct Case {
        int offset;
        unsigned char value;
        unsigned char written;
    };
    // Reading does not check these offsets, so the values get into the header, and writing has to
    // replace them. AddByte would let F0 and F7 through, which is why the fields have to follow
    // the stricter rule for data bytes.
    const Case kCases[] = {{0, 0xF2, 0xF0}, {0, 0x00, 0xF0},  {7, 0xF7, 0x00},
                           {8, 0xF0, 0x00}, {11, 0x85, 0x00}, {12, 0xF7, 0x00}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "byte " << c.offset << " = " << int(c.value));
        Bytes image = DefaultHeader(0x00);
        image[c.offset] = c.value;
        CSysExHeader h;
        int pos = 0;
        EXPECT_TRUE(h.ReadSysEx(image, pos));
        Bytes expected = DefaultHeader(0x00);
        // A single byte may differ from the default image, so a write that shifted or dropped
        // bytes fails here as well.
        expected[c.offset] = c.written;
        EXPECT_EQ(Of(h.WriteSysEx()), expected);
    }
}

TEST(SysExHeader, LocationAndUseLocation) {
    CSysExHeader h;
    // The location and the flag are stored apart, at offsets 12 and 7, so switching the flag off
    // later does not need the location set again.
    h.SetLocation(39);
    h.SetUseLocation(true);
    Bytes expected = DefaultHeader(0x00);
    expected[7] = 1;
    expected[12] = 39;
    EXPECT_EQ(Of(h.WriteSysEx()), expected);
    EXPECT_EQ(h.GetLocation(), 39);
    h.SetUseLocation(false);
    EXPECT_EQ(h.WriteSysEx()[7], 0);
    // A location that is no data byte cannot become a status byte in the image.
    h.SetLocation(247);
    // 247 is 0xF7, which would end the message inside its own header; it is written as 0.
    EXPECT_EQ(h.WriteSysEx()[12], 0);
}
