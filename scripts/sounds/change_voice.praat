# Raises a voice into a small child's register: change_voice.praat IN OUT
# FORMANT_RATIO PITCH_MEDIAN_HZ PITCH_RANGE_FACTOR DURATION_FACTOR
# PITCH_FLOOR_HZ PITCH_CEILING_HZ (the range the recording's pitch is sought in)
form Change voice
  sentence inp
  sentence out
  real formant 1.25
  real pitch 420
  real range 1.6
  real dur 1.1
  real floor 75
  real ceiling 600
endform
# Praat's overlap-add draws random numbers (in unvoiced stretches): the
# same seed every time makes the same file every time.
random_initializeWithSeedUnsafelyButPredictably: 20240611
Read from file: inp$
Convert to mono
Change gender: floor, ceiling, formant, pitch, range, dur
Save as WAV file: out$
