# The two ways in: `make run` builds and starts the console, `make test`
# builds and runs every test. Both install what is missing first: make run
# only what building and running needs, so its build leaves the tests out
# (make test in the same build folder turns them on again).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test deps deps-test configure configure-run build build-test shell bench clean

run: deps configure-run
	cmake --build $(BUILD) -j $(JOBS) --target house-console
	$(BUILD)/src/gui/house-console

test: deps-test build-test
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

shell: deps configure-run
	cmake --build $(BUILD) -j $(JOBS) --target house-shell
	$(BUILD)/src/shell/house-shell

deps:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh test

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOUSE_WITH_TESTS=ON $(CMAKE_FLAGS) >/dev/null

configure-run:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOUSE_WITH_TESTS=OFF $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

build-test: build

bench:
	bench/run.sh

clean:
	rm -rf $(BUILD)
