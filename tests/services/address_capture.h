#pragma once
// While alive, claims every address the app opens (after any handler added before it)
// and keeps it, so that nothing reaches the system's handler.
#include <string>
#include <vector>

#include "platform/app/app.h"

class AddressCapture {
 public:
  AddressCapture()
      : id_(tp::App::addAddressHandler([this](const std::string& address) {
          opened.push_back(address);
          return true;
        })) {}
  ~AddressCapture() { tp::App::removeAddressHandler(id_); }
  AddressCapture(const AddressCapture&) = delete;
  AddressCapture& operator=(const AddressCapture&) = delete;

  std::vector<std::string> opened;

 private:
  tp::App::HandlerId id_;
};
