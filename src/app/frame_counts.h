#pragma once
// ZQ_FRAME_COUNTS=1 in the environment: the bytes through the game server's socket are counted,
// and at the end of the program the counts are printed on the error output as whole frames, for
// long runs that compare them with what the server counted (through a proxy its handshake's
// bytes count too). Without it nothing is counted.
#include <cstdint>
#include <optional>

#include "app/real_platform.h"

namespace zq {

// The program's socket with its bytes counted; the handlers pass through.
class CountedSocket final : public TcpSocket {
 public:
  explicit CountedSocket(TcpSocket& inner);
  ~CountedSocket() override;
  void connectToHost(const QString& host, uint16_t port) override;
  void close() override;
  SocketState state() const override;
  int64_t bytesAvailable() const override;
  QByteArray readAll() override;
  bool send(const QByteArray& bytes) override;

  int64_t sentBytes = 0;
  int64_t receivedBytes = 0;

 private:
  TcpSocket& inner_;
};

class FrameCounts {
 public:
  explicit FrameCounts(RealPlatform& real);
  ~FrameCounts();  // prints the counts when they were asked for
  FrameCounts(const FrameCounts&) = delete;
  FrameCounts& operator=(const FrameCounts&) = delete;

  // The platform the Client is to use: the real one, or the real one with the counted socket.
  Platform& platform() { return counted_ ? *counted_ : real_.platform; }

 private:
  RealPlatform& real_;
  std::optional<CountedSocket> socket_;
  std::optional<Platform> counted_;
};

}  // namespace zq
