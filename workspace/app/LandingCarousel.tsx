// The landing carousel: eight slides with their own durations. It moves on
// by itself unless the pointer is over it, it holds the focus, the page is
// hidden, it is off screen, the user paused it or reduced motion is asked.

import type { ComponentChildren } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import { Pause, Play } from '../ui';
import { prefersReducedMotion } from './LandingDemo';
import { SLIDES } from './landingDemo';

export function LandingCarousel({
  renderSlide,
}: {
  renderSlide: (id: (typeof SLIDES)[number]['id']) => ComponentChildren;
}) {
  const [index, setIndex] = useState(0);
  const [paused, setPaused] = useState(false);
  const [hovered, setHovered] = useState(false);
  const [focused, setFocused] = useState(false);
  const [hidden, setHidden] = useState(() => document.visibilityState === 'hidden');
  const [offScreen, setOffScreen] = useState(false);
  const root = useRef<HTMLElement>(null);
  const tabs = useRef<(HTMLButtonElement | null)[]>([]);
  const reduced = prefersReducedMotion();

  useEffect(() => {
    const onVisibility = () => setHidden(document.visibilityState === 'hidden');
    document.addEventListener('visibilitychange', onVisibility);
    let observer: IntersectionObserver | null = null;
    if (root.current && typeof IntersectionObserver === 'function') {
      observer = new IntersectionObserver(([entry]) => setOffScreen(!entry!.isIntersecting));
      observer.observe(root.current);
    }
    return () => {
      document.removeEventListener('visibilitychange', onVisibility);
      observer?.disconnect();
    };
  }, []);

  const running = !paused && !hovered && !focused && !hidden && !offScreen && !reduced;
  useEffect(() => {
    if (!running) return;
    const timer = setTimeout(() => setIndex((i) => (i + 1) % SLIDES.length), SLIDES[index]!.seconds * 1000);
    return () => clearTimeout(timer);
  }, [running, index]);

  function moveTo(next: number) {
    const wrapped = (next + SLIDES.length) % SLIDES.length;
    setIndex(wrapped);
    tabs.current[wrapped]?.focus();
  }

  function onTabKey(event: KeyboardEvent) {
    const keys: Record<string, number> = {
      ArrowRight: index + 1,
      ArrowLeft: index - 1,
      Home: 0,
      End: SLIDES.length - 1,
    };
    const next = keys[event.key];
    if (next === undefined) return;
    event.preventDefault();
    moveTo(next);
  }

  const slide = SLIDES[index]!;
  return (
    <section
      ref={root}
      class="carousel"
      aria-roledescription="carousel"
      aria-label="모아셈 소개"
      onPointerEnter={() => setHovered(true)}
      onPointerLeave={() => setHovered(false)}
      onFocusIn={() => setFocused(true)}
      onFocusOut={(event) => {
        if (!root.current?.contains(event.relatedTarget as Node | null)) setFocused(false);
      }}
    >
      <div class="carousel-controls">
        <div class="carousel-tabs" role="tablist" aria-label="슬라이드">
          {SLIDES.map((item, i) => (
            <button
              key={item.id}
              ref={(element) => {
                tabs.current[i] = element;
              }}
              type="button"
              role="tab"
              id={`slide-tab-${item.id}`}
              aria-selected={i === index}
              aria-controls={`slide-${item.id}`}
              tabIndex={i === index ? 0 : -1}
              class="carousel-tab"
              onClick={() => setIndex(i)}
              onKeyDown={onTabKey}
            >
              {item.label}
            </button>
          ))}
        </div>
        <button type="button" class="btn btn-ghost btn-small carousel-pause" onClick={() => setPaused(!paused)}>
          {paused ? <Play aria-hidden="true" /> : <Pause aria-hidden="true" />}
          {paused ? '슬라이드 다시 넘기기' : '슬라이드 멈추기'}
        </button>
      </div>
      <div
        key={slide.id}
        id={`slide-${slide.id}`}
        role="tabpanel"
        aria-roledescription="slide"
        aria-labelledby={`slide-tab-${slide.id}`}
        class="carousel-slide"
      >
        {renderSlide(slide.id)}
      </div>
      <div class="carousel-progress" aria-hidden="true">
        <span
          key={`${slide.id}-${running}`}
          class={running ? 'running' : ''}
          style={{ animationDuration: `${slide.seconds}s` }}
        />
      </div>
    </section>
  );
}
