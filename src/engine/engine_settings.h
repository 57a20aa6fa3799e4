#pragma once
// EngineSettings: the values an engine keeps in the settings store under its
// form's registry path ("reg_dat"): single values, and the host window's
// position, saved when the engine goes and restored at the end of its build when
// the form asks for it ("save_pos").

#include <string>
#include <string_view>

namespace folio {

class TSkStract;

class EngineSettings {
 public:
  explicit EngineSettings(TSkStract& engine) : engine_(engine) {}
  EngineSettings(const EngineSettings&) = delete;
  EngineSettings& operator=(const EngineSettings&) = delete;

  // The form's "reg_dat": where the values are kept; empty when not given.
  const std::string& RegistryPath() const { return registryPath_; }
  void SetRegistryPath(std::string path) { registryPath_ = std::move(path); }
  // The form's "save_pos".
  bool KeepsPosition() const { return keepsPosition_; }
  void SetKeepsPosition(bool keep) { keepsPosition_ = keep; }

  // True when a registry path is given; otherwise reports that one is needed
  // ("WriteReg. ...") and gives false.
  bool CheckRegistryPath();
  // One value under the registry path; without a path each reports.
  bool WriteReg(std::string_view name, std::string_view text);
  std::string ReadReg(std::string_view name);

  // The host window's position under "pos_" + its name.
  void SavePosition();
  void RestorePosition();
  // The host window's name as its position is stored under ("frmMain", ...).
  std::string HostName() const;

 private:
  TSkStract& engine_;
  std::string registryPath_;
  bool keepsPosition_ = false;
};

}  // namespace folio
