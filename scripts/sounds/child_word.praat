# Makes a spoken word a small child's exclamation: child_word.praat IN OUT
# FORMANT_RATIO DURATION_FACTOR FINAL_STRETCH "FRACTION HZ FRACTION HZ ..."
# BREATH_OUT
# The formants are raised by FORMANT_RATIO (Change gender, the pitch kept),
# the word slowed by DURATION_FACTOR and its last third by FINAL_STRETCH
# more, and its pitch replaced by the melody: Hz at fractions of the time
# from its first voiced frame to its last. Overlap-add resynthesis. Also
# writes BREATH_OUT: noise shaped by the word's own spectrum moment by moment
# (its LPC), for the caller to mix in at the word's loudness.
form Child word
  sentence inp
  sentence out
  real formant 1.25
  real dur 1.1
  real final 1.3
  sentence melody 0 420 1 420
  sentence breath_out
endform
# Praat's overlap-add draws random numbers (in unvoiced stretches): the
# same seed every time makes the same file every time.
random_initializeWithSeedUnsafelyButPredictably: 20240611
Read from file: inp$
Convert to mono
raised = Change gender: 75, 600, formant, 0, 1, 1
pitch = To Pitch: 0, 75, 600
t0 = Get time from frame number: 1
n = Get number of frames
t1 = Get time from frame number: n
first = t1
last = t0
for i to n
  f = Get value in frame: i, "Hertz"
  if f <> undefined
    t = Get time from frame number: i
    if t < first
      first = t
    endif
    if t > last
      last = t
    endif
  endif
endfor
selectObject: raised
total = Get total duration
manip = To Manipulation: 0.01, 75, 600
tier = Create PitchTier: "melody", 0, total
m$ = melody$
while length(m$) > 0
  m$ = replace_regex$(m$, "^ +", "", 1)
  space = index(m$, " ")
  frac = number(left$(m$, space - 1))
  m$ = mid$(m$, space + 1, length(m$))
  m$ = replace_regex$(m$, "^ +", "", 1)
  space = index(m$ + " ", " ")
  hz = number(left$(m$, space - 1))
  m$ = mid$(m$, space + 1, length(m$))
  Add point: first + frac * (last - first), hz
endwhile
selectObject: manip, tier
Replace pitch tier
dtier = Create DurationTier: "stretch", 0, total
Add point: 0, dur
Add point: first + 0.62 * (last - first), dur
Add point: first + 0.75 * (last - first), dur * final
Add point: total, dur * final
selectObject: manip, dtier
Replace duration tier
selectObject: manip
child = Get resynthesis (overlap-add)
rate = Get sampling frequency
length = Get total duration
lpc = To LPC (burg): 18, 0.025, 0.005, 50
noise = Create Sound from formula: "noise", 1, 0, length, rate, "randomGauss(0, 1)"
Filter (pre-emphasis): 50
selectObject: noise, lpc
shaped = Filter: "no"
Scale peak: 0.9
Save as WAV file: breath_out$
selectObject: child
Save as WAV file: out$
