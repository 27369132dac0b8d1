#pragma once

#include <atomic>
#include <functional>

namespace skiagraf {

// What a long computation of the core is handed by whoever runs it, possibly on a
// thread of its own: a callback for the progress (0 .. 1 of the current step, called
// on the computing thread) and a flag that stops it. The flag is looked at often
// enough that a computation stops within a few milliseconds.
struct ComputationControl {
  std::function<void(double fraction)> Progress;
  const std::atomic<bool>* Cancel = nullptr;

  bool Cancelled() const { return Cancel != nullptr && Cancel->load(std::memory_order_relaxed); }
  void Report(double fraction) const {
    if (Progress) Progress(fraction);
  }
};

}  // namespace skiagraf
