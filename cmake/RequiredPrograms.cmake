# Every program the build, the content generators and the tests run. A missing
# one stops configure with one line naming it and the Debian package that has
# it (tools/setup.sh installs them all), instead of a build that fails later
# without a word or an app that ships without its sounds.
function(okavel_require_program variable program package purpose)
  find_program(${variable} ${program})
  if(NOT ${variable})
    # The line itself goes out as it is: CMake would wrap an error's text.
    message(NOTICE "okavel: '${program}' is missing (Debian package ${package}), needed for ${purpose}; "
      "run tools/setup.sh")
    message(FATAL_ERROR "okavel: a program the build runs is missing (named above)")
  endif()
endfunction()

okavel_require_program(OKAVEL_ESPEAK espeak-ng espeak-ng "the spoken clips and the word model's speech")
okavel_require_program(OKAVEL_SOX sox sox "the music, the sounds and the speech tests' recordings")
okavel_require_program(OKAVEL_FFMPEG ffmpeg ffmpeg "the pictures, the story videos and the media tests")
okavel_require_program(OKAVEL_FFPROBE ffprobe ffmpeg "the recorder tests")
okavel_require_program(OKAVEL_FSTCOMPILE fstcompile libfst-tools "the speech models' decoding graphs")
okavel_require_program(OKAVEL_FSTCONVERT fstconvert libfst-tools "the speech models' decoding graphs")
okavel_require_program(OKAVEL_PYTHON python3 python3 "the scene generators and tools/run.sh")
okavel_require_program(OKAVEL_UNZIP unzip unzip "the model install benchmark")
okavel_require_program(OKAVEL_FC_MATCH fc-match fontconfig "finding the Noto CJK font")
okavel_require_program(OKAVEL_XVFB_RUN xvfb-run xvfb "the tests that open a real window")
okavel_require_program(OKAVEL_XAUTH xauth xauth "xvfb-run's display")
okavel_require_program(OKAVEL_MCS mcs mono-mcs "the saved-progress tests against Mono's serializers")
okavel_require_program(OKAVEL_MONO mono mono-runtime "the saved-progress tests against Mono's serializers")
