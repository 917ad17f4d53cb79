#pragma once
// Runs the real `pond` program as a child process, headless, and collects what it printed
// and how it ended. Shared by the command-line and driver tests.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pondtest {

struct PondRun {
    bool exited = false;  // false when the program died of a signal
    int status = -1;      // exit status, or the signal number when !exited
    std::string out, err;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pond-test-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Runs POND_BINARY with args, `input` as its standard input, in `workDir`.
inline PondRun RunPond(const std::vector<std::string>& args, const std::string& input = "",
                       const std::string& workDir = POND_SOURCE_DIR) {
    TempDir io;
    WriteAll(io.Path() / "in", input);
    std::string inPath = io / "in", outPath = io / "out", errPath = io / "err";
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(inPath.c_str(), O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || chdir(workDir.c_str()) != 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        std::string bin = POND_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    PondRun r;
    int st = 0;
    if (pid < 0 || waitpid(pid, &st, 0) != pid) return r;
    r.exited = WIFEXITED(st);
    r.status = r.exited ? WEXITSTATUS(st) : (WIFSIGNALED(st) ? WTERMSIG(st) : -1);
    r.out = ReadAll(outPath);
    r.err = ReadAll(errPath);
    return r;
}

// A headless run of `script` (given on standard input) on a save in `dir`.
inline PondRun RunScript(const std::string& script, const TempDir& dir,
                         std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--script",      "-",
                                     "--save",     dir / "save.db", "--seed",
                                     "7",          "--now",         "2026-03-01T09:00:00"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunPond(args, script, dir.Path().string());
}

}  // namespace pondtest
