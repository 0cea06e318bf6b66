# Front door over CMake: `make run` builds and starts the program, `make test` runs every test.
BUILD_DIR    ?= build
ASAN_DIR     ?= build-asan
FUZZ_DIR     ?= build-fuzz
JOBS         ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_RUNS    ?= 200000
export QT_QPA_PLATFORM ?= offscreen
# Builds of one commit give the same bytes: the time stamps that the program's resources and the
# package record are the last commit's.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all deps configure build run test test-unit test-sanitize test-fuzz test-reproducible \
	package install-package clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The window needs a display; the program itself says so when there is none.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target stavora
	env -u QT_QPA_PLATFORM $(BUILD_DIR)/app/stavora

test: test-unit test-sanitize test-fuzz test-reproducible

test-unit: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DSTAVORA_SANITIZE=ON -DSTAVORA_BUILD_BENCH=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

test-fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DSTAVORA_FUZZ=ON -DSTAVORA_BUILD_TESTS=ON -DSTAVORA_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target number_text_fuzz frame_file_fuzz
	rm -rf $(FUZZ_DIR)/corpus $(FUZZ_DIR)/frame_file_corpus
	cp -r tests/fuzz/corpus $(FUZZ_DIR)/corpus
	cp -r tests/fuzz/frame_file_corpus $(FUZZ_DIR)/frame_file_corpus
	$(FUZZ_DIR)/tests/fuzz/number_text_fuzz -runs=$(FUZZ_RUNS) -max_len=256 -seed=1 \
	    $(FUZZ_DIR)/corpus
	$(FUZZ_DIR)/tests/fuzz/frame_file_fuzz -runs=$(FUZZ_RUNS) -max_len=8192 -timeout=10 -seed=1 \
	    $(FUZZ_DIR)/frame_file_corpus
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target frame_csv_fuzz
	rm -rf $(FUZZ_DIR)/csv_corpus
	cp -r tests/fuzz/csv_corpus $(FUZZ_DIR)/csv_corpus
	$(FUZZ_DIR)/tests/fuzz/frame_csv_fuzz -runs=$(FUZZ_RUNS) -max_len=512 -timeout=10 -seed=1 \
	    $(FUZZ_DIR)/csv_corpus

# Two builds of the package from copies of this checkout in other folders give the same bytes.
test-reproducible: deps
	packaging/check_reproducible.sh $(JOBS)

# The Debian package, left in the build folder as stavora_<version>_<architecture>.deb.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Builds the package and installs it with its dependencies (as root, or through sudo).
install-package: package
	$(if $(filter 0,$(shell id -u)),,sudo) env DEBIAN_FRONTEND=noninteractive \
	    apt-get install -y $(abspath $(BUILD_DIR))/stavora_$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(BUILD_DIR)/CMakeCache.txt)_*.deb

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
