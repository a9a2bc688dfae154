// Runs a libFuzzer target without libFuzzer, for the ordinary sanitized test build: every file of
// the given corpus folders, then seeded mutations of them until the time or the run count is up.
// A run that fails stops the program through the sanitizers (or a trap); the input it was given
// is written first to fuzz-smoke-crash-<program> in the working folder.
//
//   map_reader_fuzz_smoke [-seconds=N] [-runs=N] [-seed=N] corpus-folder-or-file...
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Feeds a fuzz target its corpus and then random variations of it, in one process and without
// libFuzzer. main reads the options and files, installs the crash hooks, runs each input once
// unchanged and then loops over mutate and run. The run function publishes the current input
// through a global pointer, which the signal handler and the sanitizers' death callback use to
// save it. The corpus must be loaded and the crash path set before the hooks can fire. The random
// sequence comes from the seed alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);
// Weak, so a target without this function still links; its address is then null, and main tests
// for that before the call. The sanitizer hook below works in the same way.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

using Input = std::vector<uint8_t>;

// Inputs are cut to this size when they are loaded and after each mutation step, so repeats cannot
// grow them without bound.
constexpr std::size_t MAX_SIZE = 64 * 1024;

// The input of the running call, for the crash file.
const Input* running = nullptr;
// Built at the start of main, so the crash path needs no string work while the program is failing.
std::string crashPath;

// Saves the input of the call in progress and does nothing between calls. It may run inside a
// signal handler, so it uses plain open and write rather than streams.
void writeRunningInput() {
    // One failure can arrive both through the death callback and through a signal; the first one
    // writes the file.
    static bool written = false;
    if (!running || written) return;
    written = true;
    const int fd = ::open(crashPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < running->size()) {
        const ssize_t n = ::write(fd, running->data() + done, running->size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    static const char note[] = "the failing input is in the crash file named after this program\n";
    (void)!::write(2, note, sizeof note - 1);
}

// Saves the input, then restores the default action and raises the signal again, so the program
// still dies by that signal and its caller sees it. Without the reset, the raise would lead back
// here.
void onSignal(int sig) {
    writeRunningInput();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Marks the input as running for just the length of the call. The pointer does not own it, so the
// input must outlive the call.
void run(const Input& input) {
    running = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    running = nullptr;
}

void addFile(const std::filesystem::path& path, std::vector<Input>& corpus) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields no bytes and joins the corpus as an empty input.
    Input bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > MAX_SIZE) bytes.resize(MAX_SIZE);
    corpus.push_back(std::move(bytes));
}

// Tokens that reach the readers' decisions: markup, numbers at the edges of their types.
const std::vector<std::string_view> TOKENS = {
    "<", ">", "/>", "=\"", "\"", " ", "\n", "0", "-1", "7", "2147483647", "-2147483648", "4294967295",
    "99999999999", "width=\"", "height=\"", "x=\"", "y=\"", "name=\"rain\"", "<object ", "<layer ",
    "<objectgroup ", "<tileset ", "firstgid=\"", "eJw=", "==", "n", "z", "i", "d", "s", "y", "o", "r", "a", "l",
    "c", "w", "x", "q", ":", ";", "{", "}", "[", "]"};

// Copies a random corpus input and changes it in one to four steps. The corpus must not be empty,
// and it is left as it was.
Input mutate(const std::vector<Input>& corpus, std::mt19937_64& rng) {
    // Gives a number from 0 to n - 1, or 0 when n is 0, which avoids a division by zero.
    auto below = [&](std::size_t n) { return n == 0 ? std::size_t{0} : static_cast<std::size_t>(rng() % n); };
    Input out = corpus[below(corpus.size())];
    const int steps = 1 + static_cast<int>(below(4));
    for (int s = 0; s < steps; ++s) {
        // May equal the size, so insertions can also go at the very end.
        const std::size_t at = below(out.size() + 1);
        switch (below(8)) {
            case 0:  // flip a bit
                if (!out.empty()) out[below(out.size())] ^= static_cast<uint8_t>(1u << below(8));
                break;
            case 1:  // any byte
                if (!out.empty()) out[below(out.size())] = static_cast<uint8_t>(rng());
                break;
            case 2:  // insert a byte
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng()));
                break;
            case 3: {  // erase a run
                // The run is 1 to 16 bytes, clipped to what is left: with 10 bytes, at = 8 and a
                // draw of 6, it erases 2. At the end of the input it erases none.
                const std::size_t n = std::min(out.size() - std::min(at, out.size()), 1 + below(16));
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(at),
                          out.begin() + static_cast<std::ptrdiff_t>(at + n));
                break;
            }
            case 4: {  // repeat a run
                if (out.empty()) break;
                const std::size_t from = below(out.size());
                const std::size_t n = std::min(out.size() - from, 1 + below(64));
                // Copied out first, because a vector must not insert a range of its own elements
                // into itself.
                const Input run(out.begin() + static_cast<std::ptrdiff_t>(from),
                                out.begin() + static_cast<std::ptrdiff_t>(from + n));
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
                break;
            }
            case 5: {  // a token
                const std::string_view t = TOKENS[below(TOKENS.size())];
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), t.begin(), t.end());
                break;
            }
            case 6: {  // the tail of another input
                const Input& other = corpus[below(corpus.size())];
                const std::size_t from = below(other.size() + 1);
                // Keeps the head up to at and joins another input's tail to it. With at = 30 and a
                // 50-byte input taken from 40, the result has 40 bytes.
                out.resize(at);
                out.insert(out.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
                break;
            }
            default:  // cut
                out.resize(at);
                break;
        }
        if (out.size() > MAX_SIZE) out.resize(MAX_SIZE);
    }
    return out;
}

// Matches by prefix and leaves value alone when the name differs, so the defaults in main hold.
// "-runs=200" gives 200; text that is not a number gives 0.
bool option(std::string_view arg, std::string_view name, long long& value) {
    if (arg.substr(0, name.size()) != name) return false;
    value = std::atoll(std::string(arg.substr(name.size())).c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A negative run count means that the clock decides when to stop.
    long long seconds = 5, runs = -1, seed = 1;
    std::vector<Input> corpus;
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    crashPath = "fuzz-smoke-crash-" + program;
    // Comes before the options are read because it may change argc and argv.
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (option(arg, "-seconds=", seconds) || option(arg, "-runs=", runs) || option(arg, "-seed=", seed)) continue;
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
            // Directory order is not fixed. Sorting gives each file the same index every time,
            // which a seed needs in order to repeat its inputs.
            std::sort(files.begin(), files.end());
            for (const auto& f : files) addFile(f, corpus);
        } else if (std::filesystem::is_regular_file(path)) {
            addFile(path, corpus);
        } else {
            std::fprintf(stderr, "%s: no corpus at %s\n", program.c_str(), argv[i]);
            // A mistyped folder fails the run instead of passing with nothing tested.
            return 2;
        }
    }
    // With no files, one empty input stands in, so mutate has something to start from.
    if (corpus.empty()) corpus.emplace_back();

    for (int sig : {SIGABRT, SIGSEGV, SIGILL, SIGFPE, SIGBUS}) std::signal(sig, onSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(writeRunningInput);

    for (const Input& input : corpus) run(input);
    std::mt19937_64 rng(static_cast<uint64_t>(seed));
    // The time limit starts after the corpus has run, so a large corpus does not use up the time
    // for mutations.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long long mutated = 0;
    // A run count of 0 or more replaces the clock: -runs=0 tries the corpus alone, however many
    // seconds are given.
    while (runs < 0 ? std::chrono::steady_clock::now() < end : mutated < runs) {
        // Each mutation starts from the loaded corpus; results are not added to it.
        const Input input = mutate(corpus, rng);
        run(input);
        ++mutated;
    }
    // Reached only if no call ended the program, so this line and exit code 0 mean that each input
    // returned.
    std::printf("%s: %zu corpus inputs and %lld mutations (seed %lld) ran cleanly\n", program.c_str(), corpus.size(),
                mutated, seed);
    return 0;
}
