# Shared by run.sh and test.sh: install the packages that are missing.
# shellcheck shell=bash
TREVALO_PACKAGES="cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev libwxgtk3.2-dev xvfb xauth fonts-liberation clang libclang-rt-14-dev imagemagick poppler-utils python3-ezdxf openbox x11-utils fonts-nanum fonts-thai-tlwg fonts-lohit-deva fonts-droid-fallback"

trevalo_install_missing() {
  local missing=()
  local p
  for p in $TREVALO_PACKAGES "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

trevalo_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  echo "$n"
}
