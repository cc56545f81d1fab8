/*
 * Renders readings to Ogg Vorbis in several forked processes and gathers the results in the
 * calling one. Processes share no memory for results, so each worker writes a scratch file, which
 * the caller reads once all workers have ended. Each record carries its reading's number, so
 * results keep the order of the input whichever worker made them. A reading that can't be rendered
 * leaves an empty entry, while a failed worker fails the whole call.
 */
#include "parallel_render.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "reading_renderer.h"
#include "resbuilder/audio_encoding.h"

namespace {

// A worker's scratch file: for each reading it rendered, uint32 number, uint32 length, the file.
std::string ScratchPath(const std::string& folder, pid_t builder, int worker) {
  // The caller's process id keeps two builds in one folder apart. It is passed in because getpid
  // in a worker would give another number, and the caller must arrive at the same path.
  return folder + "/.render-" + std::to_string(builder) + "-" + std::to_string(worker) + ".part";
}

void PutU32(std::ofstream& out, std::uint32_t v) {
  char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  out.write(bytes, 4);
}

// Reverses PutU32; the caller makes sure that four bytes remain. The cast to unsigned char keeps a
// byte such as 0x80 from being sign-extended over the higher bits.
std::uint32_t GetU32(const std::string& data, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
  return v;
}

// The body of a worker process: every reading whose number leaves this remainder.
int RunWorker(const std::vector<std::vector<std::string>>& readings, int worker, int workers,
              const std::string& path) {
  // Started inside the worker, so each process has a renderer of its own.
  ReadingRenderer renderer;
  std::string error;
  if (!renderer.Start(error)) {
    std::fprintf(stderr, "zindelo_dictbuilder: %s\n", error.c_str());
    return 1;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::vector<short> samples;
  // With 8 readings and 3 workers, worker 1 takes 1, 4 and 7.
  for (std::size_t i = static_cast<std::size_t>(worker); i < readings.size(); i += static_cast<std::size_t>(workers)) {
    if (!renderer.Render(readings[i], samples)) continue;
    std::vector<float> wave(samples.size());
    for (std::size_t k = 0; k < samples.size(); ++k) wave[k] = samples[k] / 32768.0f;
    // Speech at the voice's rate stays clear at the lowest quality, which keeps the store small.
    const resbuilder::Bytes ogg = resbuilder::EncodeOggVorbis(wave, renderer.SampleRate(), 0.0f);
    // The number is written out because skipped readings leave gaps that the position in the file
    // would not show.
    PutU32(out, static_cast<std::uint32_t>(i));
    PutU32(out, static_cast<std::uint32_t>(ogg.size()));
    out.write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
  }
  out.close();
  return out ? 0 : 1;
}

// Places each record of a scratch file at its number. An empty file is valid: its worker could
// render none of its readings.
bool ReadScratch(const std::string& path, std::vector<std::vector<unsigned char>>& results) {
  std::ifstream in(path, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return false;
  for (std::size_t at = 0; at < data.size();) {
    if (data.size() - at < 8) return false;
    std::uint32_t index = GetU32(data, at), length = GetU32(data, at + 4);
    at += 8;
    // Compared with what remains rather than by adding length to at, so a damaged length can't
    // overflow the sum or read past the end.
    if (index >= results.size() || data.size() - at < length) return false;
    results[index].assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                          data.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  }
  return true;
}

}  // namespace

bool RenderInParallel(const std::vector<std::vector<std::string>>& readings, int workers,
                      const std::string& scratchFolder, std::vector<std::vector<unsigned char>>& results,
                      std::string& error) {
  results.assign(readings.size(), {});
  if (readings.empty()) return true;
  // No more workers than readings: 8 asked for with 3 readings gives 3.
  workers = std::max(1, std::min<int>(workers, static_cast<int>(readings.size())));
  std::fflush(nullptr);  // nothing buffered is written twice by the workers
  const pid_t builder = getpid();
  std::vector<pid_t> pids;
  bool ok = true;
  for (int w = 0; w < workers; ++w) {
    pid_t pid = fork();
    // _exit ends the worker here, without running the exit handlers and destructors that belong to
    // the caller.
    if (pid == 0) _exit(RunWorker(readings, w, workers, ScratchPath(scratchFolder, builder, w)));
    // Stops starting workers, but those already running are still waited for and their files
    // removed below.
    if (pid < 0) {
      error = "cannot start a rendering process";
      ok = false;
      break;
    }
    pids.push_back(pid);
  }
  for (pid_t pid : pids) {
    int status = 0;
    pid_t done = 0;
    do {
      done = waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    // A worker ended by a signal has no exit status and counts as failed too.
    if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      if (ok) error = "a rendering process failed";
      ok = false;
    }
  }
  // Starting stopped at the first failure, so the workers are numbered 0 to pids.size() - 1
  // without gaps. Their files are removed even when an error means they are not read.
  for (int w = 0; w < static_cast<int>(pids.size()); ++w) {
    std::string path = ScratchPath(scratchFolder, builder, w);
    if (ok && !ReadScratch(path, results)) {
      error = "cannot read " + path;
      ok = false;
    }
    std::remove(path.c_str());
  }
  return ok;
}
