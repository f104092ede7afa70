# The two commands: `make run` and `make test`.
BUILD   ?= build
RELEASE ?= build-release
JOBS    ?= $(shell nproc)

.PHONY: all deps configure build test run release clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

release: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

run: release
	@$(RELEASE)/bin/quorvastel-sudoku

clean:
	rm -rf $(BUILD) $(RELEASE)
