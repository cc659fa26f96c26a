#pragma once
// Core: the app-wide static operations and settings. Never instantiated.
class Core {
 public:
  Core() = delete;

  // Writes each stored default whose key is absent; a present key is never changed.
  static void InitStoredSettings();
};
