# SPDX-License-Identifier: MIT
# The two commands: `make run` and `make test`.
BUILD   ?= build
RELEASE ?= build-release
# Where `make deb` leaves the Debian packages (and builds them, in a copy of
# the tree).
DEB     ?= build-deb
# The sanitizer build, clang with AddressSanitizer and UBSan; it also holds
# the fuzz targets that `make test` runs briefly.
ASAN    ?= build-asan
# Where `make fuzz` builds and runs the fuzz targets for longer.
FUZZ    ?= build-fuzz
JOBS    ?= $(shell nproc)
CLANGXX ?= clang++
# Seconds each fuzz target runs: in `make fuzz`, and in `make test`.
FUZZ_SECONDS      ?= 60
TEST_FUZZ_SECONDS ?= 10

# Any sanitizer report ends the program, so the test fails. Leaks that system
# libraries keep on purpose are listed, each with its reason, in LSAN_SUPP.
LSAN_SUPP     = $(abspath tests/lsan.supp)
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
                LSAN_OPTIONS=suppressions=$(LSAN_SUPP):print_suppressions=0 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The Release tree of `make run` and `make release`. `cmake --install`
# installs only what is built.
RELEASE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON

.PHONY: all deps configure build test test-sanitize fuzz run release deb format format-check mutants clean

all: build

deps:
	@./scripts/install-deps.sh

# Extra cache settings for the plain build; `make test` adds -Werror.
CONFIGURE_FLAGS ?=

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIGURE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Where dpkg-deb is at hand, the Debian packages are built too and the tests
# that check them and start the game from them find them through
# QV_PACKAGE_DIR. The package build skips the unit and headless suites
# (nocheck): this build runs them; and it prints no compiler lines (terse).
HAVE_DPKG_DEB := $(shell command -v dpkg-deb 2>/dev/null)

# Formatting first: it takes a second, the build takes minutes. Every
# warning is an error in the builds the suite configures.
test: CONFIGURE_FLAGS += -DQV_WERROR=ON
test: format-check build
	@$(if $(HAVE_DPKG_DEB),$(MAKE) --no-print-directory deb DEB_BUILD_OPTIONS="nocheck terse $(DEB_BUILD_OPTIONS)",echo "make test: no dpkg-deb, the package tests are skipped")
	@cd $(BUILD) && $(if $(HAVE_DPKG_DEB),QV_PACKAGE_DIR=$(abspath $(DEB))) ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize

# The unit and headless suites again under the sanitizers, the end-to-end
# tests marked for it (the only tests that reach the SDL backend), then every
# fuzz target for TEST_FUZZ_SECONDS. The packaging tests run in the plain
# build only.
test-sanitize: deps
	@CXX=$(CLANGXX) cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON -DQV_FUZZ=ON \
		-DQV_WERROR=ON -DQV_BENCH=OFF -DQV_FUZZ_SECONDS=$(TEST_FUZZ_SECONDS) >/dev/null
	@# The artwork is drawn at build time by sanitized programs: same options.
	@$(SANITIZER_ENV) cmake --build $(ASAN) -j $(JOBS)
	@cd $(ASAN) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -LE packaging

fuzz: deps
	@CXX=$(CLANGXX) cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON -DQV_BENCH=OFF \
		-DQV_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzzers
	@cd $(FUZZ) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -L fuzz

release: deps
	@cmake -S . -B $(RELEASE) $(RELEASE_FLAGS) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

# The Debian packages, built by dpkg-buildpackage and debhelper from debian/
# in a copy of the tree, with the hardening flags of dpkg-buildflags: the
# game's, the component library's development package, their debugging
# symbols and the source package, all in $(DEB)/. The unit and headless
# suites run in the package build unless DEB_BUILD_OPTIONS says nocheck.
# ccache, where installed, compiles: the packages' bytes are the same.
DEB_BUILD_OPTIONS ?=
HAVE_CCACHE := $(shell command -v ccache 2>/dev/null)
deb: deps
	@DEB_BUILD_OPTIONS="$(strip $(DEB_BUILD_OPTIONS))" \
		$(if $(HAVE_CCACHE),CMAKE_CXX_COMPILER_LAUNCHER=$${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}) \
		./scripts/build-deb.sh $(DEB) -j$(JOBS)

# Only the game and the artwork it starts with: no test, benchmark, demo or
# gallery programs.
run: deps
	@cmake -S . -B $(RELEASE) $(RELEASE_FLAGS) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target quorvastel-sudoku
	@$(RELEASE)/bin/quorvastel-sudoku

# A mutation run of the unit and headless suites over src/ (not part of
# `make test`): MUTANTS mutants drawn with SEED (a new one when empty, printed
# so the run can be repeated), built with JOBS compiler jobs, in build-mutants/.
MUTANTS ?= 150
SEED    ?=
mutants: deps
	@python3 tools/mutants/mutants.py --count $(MUTANTS) $(if $(SEED),--seed $(SEED)) --jobs $(JOBS)

# The C++ sources and headers `make format` rewrites with .clang-format and
# `make format-check` (run by `make test`) checks, without writing.
FORMAT_DIRS  = src tests bench fuzz tools
CLANG_FORMAT ?= clang-format
FORMAT_FILES = find $(FORMAT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z

format: deps
	@$(FORMAT_FILES) | xargs -0 $(CLANG_FORMAT) -i

format-check: deps
	@$(FORMAT_FILES) | xargs -0 $(CLANG_FORMAT) --dry-run --Werror

clean:
	rm -rf $(BUILD) $(RELEASE) $(DEB) $(ASAN) $(FUZZ) build-mutants
