#pragma once

namespace mwq {

class Delay {
 public:
  virtual ~Delay() = default;
  virtual void Pause(int milliseconds) = 0;
};

}  // namespace mwq
